/*
 * Builds animator controllers from JSON and keeps those asked for by name in a cache. Read goes
 * through parameters, clips and then layers, and within a layer through states before transitions,
 * because each part refers by name to the ones before it. Names become indices or shared clip
 * pointers here, and bad references are reported through Fail, so Animator can use the indices
 * without checking them. The code after a Fail call relies on it not returning.
 */
#include "engine/anim/animator_controller.h"

#include "engine/content/asset_library.h"
#include "engine/content/json_reader.h"

namespace rezo {

// Returns the index of the name, or -1. Read also uses it on a half-built layer to catch
// duplicates.
int AnimatorLayer::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Reads one clip, with its curves and events, into the form Animator samples and sends from.
AnimationClipRef ReadClip(JsonReader& r) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = r.String("name");
    clip->length = r.Float("length", 0.001f);
    clip->loop = r.OptionalBool("loop", true);
    for (JsonReader& c : r.Objects("curves", true)) {
        CurveBinding b;
        b.path = c.OptionalString("path", "");
        b.property = c.String("property");
        const std::vector<float> times = c.Floats("times");
        const std::vector<float> values = c.Floats("values");
        // The loop below indexes both lists with one counter, so their sizes must match.
        if (times.size() != values.size()) c.Fail("values", "needs one value per time");
        if (times.empty()) c.Fail("times", "needs at least one key");
        for (size_t i = 0; i < times.size(); ++i) {
            // Equal neighbouring times are allowed; only a step backwards is refused.
            if (i > 0 && times[i] < times[i - 1]) c.Fail("times", "must not decrease");
            b.curve.keys.push_back({times[i], values[i]});
        }
        const std::string interp =
            c.Has("interpolation") ? c.Enum("interpolation", {"smooth", "linear", "constant"}) : "smooth";
        b.curve.interpolation = interp == "linear"     ? CurveInterpolation::Linear
                                : interp == "constant" ? CurveInterpolation::Constant
                                                       : CurveInterpolation::Smooth;
        c.Finish();
        clip->curves.push_back(std::move(b));
    }
    for (JsonReader& e : r.Objects("events", true)) {
        AnimationEvent ev;
        ev.time = e.Float("time", 0.0f);
        ev.function = e.String("function");
        ev.floatParameter = e.OptionalFloat("float", 0.0f);
        ev.intParameter = e.OptionalInt("int", 0);
        ev.stringParameter = e.OptionalString("string", "");
        e.Finish();
        clip->events.push_back(std::move(ev));
    }
    // FireEvents walks this list in order within each cycle, so sorting makes events go out by
    // time. The stable sort keeps events with the same time in file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    r.Finish();
    return clip;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Read(JsonReader& r, const std::string& name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    for (JsonReader& p : r.Objects("parameters", true)) {
        AnimatorParameter param;
        param.name = p.String("name");
        const std::string type = p.Enum("type", {"float", "int", "bool", "trigger"});
        param.type = type == "float"  ? AnimatorParameterType::Float
                     : type == "int"  ? AnimatorParameterType::Int
                     : type == "bool" ? AnimatorParameterType::Bool
                                      : AnimatorParameterType::Trigger;
        // Bools are stored as 1 or 0, like the values SetBool writes. A trigger takes no default
        // from the file.
        if (param.type == AnimatorParameterType::Bool) {
            param.defaultValue = p.OptionalBool("default", false) ? 1.0f : 0.0f;
        } else if (param.type != AnimatorParameterType::Trigger) {
            param.defaultValue = p.OptionalFloat("default", 0.0f);
        }
        // Tested before the parameter is added, or it would find itself. Lookups return the first
        // match, so a second parameter of the same name could never be reached.
        if (c->FindParameter(param.name) >= 0)
            p.Fail("name", "a second parameter named \"" + param.name + "\"");
        p.Finish();
        c->parameters.push_back(param);
    }
    for (JsonReader& cr : r.Objects("clips", true)) {
        AnimationClipRef clip = ReadClip(cr);
        if (c->clips.count(clip->name)) cr.Fail("name", "a second clip named \"" + clip->name + "\"");
        // States take their clip from this map and share the pointer. Animator depends on that,
        // since it finds a clip's bindings by address.
        c->clips[clip->name] = clip;
    }
    for (JsonReader& lr : r.Objects("layers")) {
        AnimatorLayer layer;
        layer.name = lr.String("name");
        layer.defaultWeight = lr.OptionalFloat("weight", 1.0f, 0.0f, 1.0f);
        layer.weightParameter = lr.OptionalString("weightParameter", "");
        // Evaluate looks this parameter up by name and type on each call, so a wrong name let
        // through here would log a warning every time.
        if (!layer.weightParameter.empty()) {
            bool found = false;
            for (const AnimatorParameter& p : c->parameters)
                found = found || (p.name == layer.weightParameter && p.type == AnimatorParameterType::Float);
            if (!found) lr.Fail("weightParameter", "no float parameter named \"" + layer.weightParameter + "\"");
        }
        for (JsonReader& sr : lr.Objects("states")) {
            AnimatorState s;
            s.name = sr.String("name");
            const std::string clip = sr.OptionalString("clip", "");
            // A state may do without a clip: it then animates nothing, and Animator counts it as 1
            // second long.
            if (!clip.empty()) {
                auto it = c->clips.find(clip);
                if (it == c->clips.end()) sr.Fail("clip", "no clip named \"" + clip + "\"");
                s.clip = it->second;
            }
            s.speed = sr.OptionalFloat("speed", 1.0f);
            if (layer.FindState(s.name) >= 0) sr.Fail("name", "a second state named \"" + s.name + "\"");
            sr.Finish();
            layer.states.push_back(std::move(s));
        }
        // The next line reads states[0] as the fallback default, and each layer of an Animator
        // must have a current state.
        if (layer.states.empty()) lr.Fail("states", "needs at least one state");
        const std::string def = lr.OptionalString("defaultState", layer.states[0].name);
        layer.defaultState = layer.FindState(def);
        if (layer.defaultState < 0) lr.Fail("defaultState", "no state named \"" + def + "\"");
        for (JsonReader& tr : lr.Objects("transitions", true)) {
            AnimatorTransition t;
            const std::string from = tr.String("from");
            // "Any" stands for every state and is stored as -1. FindState returns -1 for an
            // unknown name as well, so the next line has to tell the two apart, or a misspelt
            // state would match everywhere.
            t.from = from == "Any" ? -1 : layer.FindState(from);
            if (from != "Any" && t.from < 0) tr.Fail("from", "no state named \"" + from + "\"");
            const std::string to = tr.String("to");
            t.to = layer.FindState(to);
            if (t.to < 0) tr.Fail("to", "no state named \"" + to + "\"");
            // Presence is recorded separately because the default of 1 cannot show whether the
            // file gave an exit time.
            t.hasExitTime = tr.Has("exitTime");
            t.exitTime = tr.OptionalFloat("exitTime", 1.0f, 0.0f);
            // In seconds. At 0, StepLayer switches at once instead of fading.
            t.duration = tr.OptionalFloat("duration", 0.1f, 0.0f);
            t.canTransitionToSelf = tr.OptionalBool("canTransitionToSelf", false);
            for (JsonReader& cd : tr.Objects("conditions", true)) {
                AnimatorCondition cond;
                const std::string param = cd.String("parameter");
                cond.parameter = c->FindParameter(param);
                // Animator indexes its parameter values with this number without a range check, so
                // -1 must not get through.
                if (cond.parameter < 0) cd.Fail("parameter", "no parameter named \"" + param + "\"");
                const std::string mode =
                    cd.Enum("mode", {"if", "ifNot", "greater", "less", "equals", "notEqual"});
                cond.mode = mode == "if"        ? ConditionMode::If
                            : mode == "ifNot"   ? ConditionMode::IfNot
                            : mode == "greater" ? ConditionMode::Greater
                            : mode == "less"    ? ConditionMode::Less
                            : mode == "equals"  ? ConditionMode::Equals
                                                : ConditionMode::NotEqual;
                cond.threshold = cd.OptionalFloat("threshold", 0.0f);
                cd.Finish();
                t.conditions.push_back(cond);
            }
            // An empty condition list counts as met, so without an exit time such a transition
            // would be taken as soon as its source state is stepped.
            if (t.conditions.empty() && !t.hasExitTime)
                tr.Fail("conditions", "a transition needs conditions or an exit time");
            tr.Finish();
            layer.transitions.push_back(std::move(t));
        }
        lr.Finish();
        c->layers.push_back(std::move(layer));
    }
    r.Finish();
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    JsonReader r = JsonReader::Load(path);
    // Without a slash, find_last_of returns npos, and adding 1 wraps to 0, so the whole path is
    // kept. "anim/oni.json" gives "oni".
    std::string stem = path.substr(path.find_last_of('/') + 1);
    if (stem.size() > 5 && stem.ends_with(".json")) stem.resize(stem.size() - 5);
    return Read(r, stem);
}

// Loads a controller on the first request for its name and returns the same object afterwards, so
// later changes to the file are not seen. Sharing works because the controller is const and each
// Animator keeps its own parameters and layer times.
std::shared_ptr<const AnimatorController> AnimatorController::Get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto c = LoadFile(DataPath("anim/" + name + ".json"));
    cache[name] = c;
    return c;
}

}  // namespace rezo
