/*
 * Plays a controller's layered states and writes the blended result onto the animated object and
 * its descendants. Each evaluation first steps every layer (clock, clip events, transitions), then
 * samples the layers' clips into a shared table of bindings, and finally applies the table in one
 * pass. Parameters set by game code sit in a float array that the transition conditions read, and
 * taking a transition clears the triggers it used. Bindings are built from the controller's clips
 * on the first use after a controller is set, and the values found at that moment become the rest
 * pose that blending starts from.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_events.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"

#include <cmath>
#include <cstring>

namespace rezo {

// Drops everything derived from the old controller, since parameter, layer and binding indices
// only mean something for the controller they came from. Binding is left to Awake or the next
// Evaluate, so the rest pose is read then and not here. A null controller leaves the animator
// empty, and Evaluate returns at once.
void Animator::SetController(AnimatorControllerRef controller) {
    controller_ = std::move(controller);
    params_.clear();
    layers_.clear();
    bindings_.clear();
    targets_.clear();
    clipBindings_.clear();
    bound_ = false;
    if (!controller_) return;
    // Values are pushed in the controller's own order, so one index serves both params_ and
    // controller_->parameters.
    for (const AnimatorParameter& p : controller_->parameters) params_.push_back(p.defaultValue);
    for (const AnimatorLayer& l : controller_->layers) {
        LayerState s;
        s.state = l.defaultState;
        s.weight = l.defaultWeight;
        layers_.push_back(s);
    }
}

void Animator::Awake() {
    if (controller_ && !bound_) Rebind();
}

void Animator::Update() { Evaluate(Time::deltaTime()); }

// A parameter of another type counts as missing: it is logged and gives -1, on which the setters
// do nothing and the getters return zero or false.
int Animator::ParamIndex(const std::string& name, AnimatorParameterType type) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0 || controller_->parameters[static_cast<size_t>(i)].type != type) {
        Log::Warning("animator on \"" + gameObject().name() + "\" has no parameter \"" + name +
                     "\" of that type");
        return -1;
    }
    return i;
}

void Animator::SetFloat(const std::string& name, float v) {
    if (const int i = ParamIndex(name, AnimatorParameterType::Float); i >= 0)
        params_[static_cast<size_t>(i)] = v;
}
float Animator::GetFloat(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? Param(i) : 0.0f;
}
// Every parameter type shares the float array, so an integer is exact only up to 16,777,216 in
// magnitude.
void Animator::SetInteger(const std::string& name, int v) {
    if (const int i = ParamIndex(name, AnimatorParameterType::Int); i >= 0)
        params_[static_cast<size_t>(i)] = static_cast<float>(v);
}
int Animator::GetInteger(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(Param(i)) : 0;
}
void Animator::SetBool(const std::string& name, bool v) {
    if (const int i = ParamIndex(name, AnimatorParameterType::Bool); i >= 0)
        params_[static_cast<size_t>(i)] = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && Param(i) != 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (const int i = ParamIndex(name, AnimatorParameterType::Trigger); i >= 0)
        params_[static_cast<size_t>(i)] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (const int i = ParamIndex(name, AnimatorParameterType::Trigger); i >= 0)
        params_[static_cast<size_t>(i)] = 0;
}

int Animator::GetLayerIndex(const std::string& name) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i) {
        if (controller_->layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The base layer always counts as full weight whatever its stored weight says; Evaluate makes the
// same exception.
float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float w) {
    if (layer > 0 && layer < layerCount())
        layers_[static_cast<size_t>(layer)].weight = std::clamp(w, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, const std::string& stateName) const {
    return controller_ && layer >= 0 && layer < layerCount() &&
           controller_->layers[static_cast<size_t>(layer)].FindState(stateName) >= 0;
}

// Jumps to the state on the given layer or, with a negative layer, on the first layer that has a
// state of that name; later layers are not touched. Any fade in progress on that layer is dropped.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!controller_) return;
    for (int i = 0; i < layerCount(); ++i) {
        if (layer >= 0 && i != layer) continue;
        const AnimatorLayer& def = controller_->layers[static_cast<size_t>(i)];
        const int s = def.FindState(stateName);
        if (s < 0) continue;
        LayerState& L = layers_[static_cast<size_t>(i)];
        // With kKeepTime, a state that is already playing and not fading out is left to run on, so
        // calling this every frame does not restart it; otherwise the state starts from 0.
        if (normalizedTime == kKeepTime) {
            if (L.started && L.state == s && L.next < 0) return;
            normalizedTime = 0;
        }
        L.state = s;
        const AnimationClip* clip = def.states[static_cast<size_t>(s)].clip.get();
        // The layer clock is in seconds: a normalized time of 0.5 in a 0.6 s clip gives 0.3. A
        // state without a clip counts as one second long.
        L.time = normalizedTime * (clip ? clip->length : 1.0f);
        L.next = -1;
        L.started = true;
        // Makes the next step include an event placed exactly at the start time, which the usual
        // test leaves out.
        L.entered = true;
        return;
    }
    Log::Warning("animator on \"" + gameObject().name() + "\" has no state \"" + stateName + "\"");
}

// Starts a fade on the first matching layer. The current state stays current and keeps running
// until the fade is over; a call during a fade replaces the incoming state and starts the fade
// again from 0. An unknown state name is ignored without a warning, unlike in Play.
void Animator::CrossFade(const std::string& stateName, float seconds, int layer) {
    if (!controller_) return;
    for (int i = 0; i < layerCount(); ++i) {
        if (layer >= 0 && i != layer) continue;
        const int s = controller_->layers[static_cast<size_t>(i)].FindState(stateName);
        if (s < 0) continue;
        LayerState& L = layers_[static_cast<size_t>(i)];
        L.started = true;
        if (seconds <= 0) {
            Play(stateName, i);
            return;
        }
        L.next = s;
        L.nextTime = 0;
        L.fade = 0;
        L.fadeLength = seconds;
        return;
    }
}

// During a fade this describes the outgoing state, because the incoming one becomes current only
// when the fade ends. The normalized time is not wrapped: 0.9 s into a looping 0.6 s clip reads
// 1.5.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    const LayerState& L = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s =
        controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(L.state)];
    info.name = s.name;
    info.length = s.clip ? s.clip->length : 1.0f;
    info.normalizedTime = L.time / info.length;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

// All conditions must hold. An empty list passes, so a transition without conditions depends on
// its exit time alone, if it has one.
bool Animator::Conditions(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = Param(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Turns a layer clock, which runs on past the clip's end, into a time within the clip. Looping
// clips wrap, also when played backwards: -0.1 in a 0.6 s clip becomes 0.5. Others hold their
// first or last frame.
float Animator::ClipTime(const AnimatorState& s, float time) const {
    if (!s.clip) return 0;
    const float len = s.clip->length;
    if (s.clip->loop) {
        const float r = std::fmod(time, len);
        return r < 0 ? r + len : r;
    }
    return std::clamp(time, 0.0f, len);
}

// Sends the events passed in the half-open span (from, to], so an event on the border of two
// frames fires once. includeStart closes the span at its start for a state just entered. Time
// running backwards fires nothing.
void Animator::FireEvents(const AnimatorState& s, float from, float to, bool includeStart) {
    if (!s.clip || s.clip->events.empty() || to < from) return;
    const float len = s.clip->length;
    // Copy: a handler may change the animator's controller.
    const AnimationClipRef clip = s.clip;
    // A step may cross the loop point, so each cycle touched is searched. With a 0.6 s clip
    // stepping from 0.55 to 0.65, cycles 0 and 1 are tried, and an event at 0.02 is due at 0.62 in
    // cycle 1.
    const int firstCycle = clip->loop ? static_cast<int>(std::floor(from / len)) : 0;
    const int lastCycle = clip->loop ? static_cast<int>(std::floor(to / len)) : 0;
    for (int k = firstCycle; k <= lastCycle; ++k) {
        for (const AnimationEvent& e : clip->events) {
            const float at = static_cast<float>(k) * len + e.time;
            const bool due = (at > from || (includeStart && at >= from)) && at <= to;
            if (due) AnimationEvents::Send(gameObject(), e);
        }
    }
}

// Advances one layer: the current state's clock and events first, then either the running fade or
// the search for a transition. Evaluate calls it for layers of zero weight too, so those still
// fire events and use up triggers.
void Animator::StepLayer(size_t index, float dt) {
    const AnimatorLayer& def = controller_->layers[index];
    LayerState& L = layers_[index];
    L.started = true;
    const AnimatorState& cur = def.states[static_cast<size_t>(L.state)];
    const float before = L.time;
    L.time += dt * cur.speed;
    FireEvents(cur, before, L.time, L.entered);
    L.entered = false;

    if (L.next >= 0) {
        const AnimatorState& nx = def.states[static_cast<size_t>(L.next)];
        const float nb = L.nextTime;
        L.nextTime += dt * nx.speed;
        FireEvents(nx, nb, L.nextTime, nb == 0);
        L.fade += dt;
        // The incoming state keeps the time it has reached, so its motion does not jump when it
        // becomes current. Transitions are not looked at while a fade runs, nor in the step that
        // ends it.
        if (L.fade >= L.fadeLength) {
            L.state = L.next;
            L.time = L.nextTime;
            L.next = -1;
        }
        return;
    }
    const float length = cur.clip ? cur.clip->length : 1.0f;
    // Not wrapped, so once a looping clip has passed an exit time below 1 the transition stays
    // open in later cycles instead of waiting for the same point again.
    const float normalized = L.time / length;
    // Order matters: the first transition that passes every test is taken and the search ends. A
    // negative source index matches any state.
    for (const AnimatorTransition& t : def.transitions) {
        if (t.from >= 0 && t.from != L.state) continue;
        if (t.to == L.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && normalized < t.exitTime) continue;
        if (!Conditions(t)) continue;
        // Taking the transition uses up its triggers.
        for (const AnimatorCondition& c : t.conditions) {
            if (controller_->parameters[static_cast<size_t>(c.parameter)].type ==
                AnimatorParameterType::Trigger) {
                // Layers step in index order and share the parameters, so a trigger used here is
                // already gone for the layers after this one.
                params_[static_cast<size_t>(c.parameter)] = 0;
            }
        }
        if (t.duration <= 0) {
            L.state = t.to;
            L.time = 0;
            L.entered = true;
        } else {
            L.next = t.to;
            L.nextTime = 0;
            L.fade = 0;
            L.fadeLength = t.duration;
        }
        break;
    }
}

// Finds or creates the binding for a path and property. Clips that drive the same property share
// one index, which is what lets Evaluate blend them. A binding that cannot be resolved is stored
// as well, unbound, so that the index list still matches the clip's curves; Apply skips it.
int Animator::BindingIndex(const std::string& path, const std::string& property) {
    const std::string key = path + "|" + property;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].key == key) return static_cast<int>(i);
    }
    Binding b;
    b.key = key;
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (!t) {
        Log::Warning("animator on \"" + gameObject().name() + "\": no child \"" + path + "\" for \"" +
                     property + "\"");
    } else {
        auto channel = [&](const char* prefix, Channel ch) {
            const std::string p(prefix);
            // Accepts exactly the prefix, a dot and one axis letter: "localPosition.y" is 13 + 2
            // characters and gives axis 1.
            if (property.size() == p.size() + 2 && property.rfind(p, 0) == 0 && property[p.size()] == '.') {
                const char axis = property.back();
                if (axis < 'x' || axis > 'z') return false;
                b.channel = ch;
                b.axis = axis - 'x';
                return true;
            }
            return false;
        };
        if (channel("localPosition", Channel::Position) || channel("localEulerAngles", Channel::Euler) ||
            channel("localScale", Channel::Scale)) {
            int target = -1;
            // One target per transform, however many curves drive it, so that its pose is put
            // together once and its rest values are read once.
            for (size_t k = 0; k < targets_.size(); ++k) {
                if (targets_[k].transform.get() == t) target = static_cast<int>(k);
            }
            if (target < 0) {
                targets_.push_back(
                    {Ref<Transform>(t), t->localPosition(), t->localEulerAngles(), t->localScale(), 0});
                target = static_cast<int>(targets_.size() - 1);
            }
            Target& tg = targets_[static_cast<size_t>(target)];
            b.target = target;
            const Vec3& rest = b.channel == Channel::Position ? tg.position
                               : b.channel == Channel::Euler  ? tg.euler
                                                              : tg.scale;
            b.rest = rest[b.axis];
            b.bound = true;
        } else if (auto custom = AnimationBindings::Resolve(t->gameObject(), property)) {
            b.channel = Channel::Custom;
            b.custom = std::move(*custom);
            b.rest = b.custom.get();
            b.bound = true;
        } else {
            Log::Warning("animator on \"" + gameObject().name() + "\": unknown property \"" + property +
                         "\"");
        }
    }
    bindings_.push_back(std::move(b));
    return static_cast<int>(bindings_.size() - 1);
}

// Reads the rest values from the objects as they stand now, so a call in the middle of an
// animation would make the current pose the rest pose.
void Animator::Rebind() {
    bindings_.clear();
    targets_.clear();
    clipBindings_.clear();
    bound_ = true;
    if (!controller_) return;
    for (const auto& [name, clip] : controller_->clips) {
        std::vector<int> ids;
        for (const CurveBinding& c : clip->curves) ids.push_back(BindingIndex(c.path, c.property));
        clipBindings_.emplace_back(clip.get(), std::move(ids));
    }
}

// Writes the clip's curves into the slots of their bindings and marks them in touched; other slots
// keep their old contents, so callers must check the mark before reading. Clips are matched by
// address against those of the controller's clip list.
void Animator::Sample(const AnimationClip& clip, float time, std::vector<float>& out,
                      std::vector<char>& touched) const {
    for (const auto& [c, ids] : clipBindings_) {
        if (c != &clip) continue;
        for (size_t i = 0; i < ids.size(); ++i) {
            const size_t b = static_cast<size_t>(ids[i]);
            out[b] = clip.curves[i].curve.Evaluate(time);
            touched[b] = 1;
        }
        return;
    }
}

void Animator::Evaluate(float dt) {
    if (!controller_) return;
    if (!bound_) Rebind();
    dt *= speed;
    // All layers step before anything is sampled, so a transition taken without a duration already
    // shows in this frame's pose.
    for (size_t i = 0; i < layers_.size(); ++i) StepLayer(i, dt);

    const size_t n = bindings_.size();
    // Blending starts from rest each time, so a property that no active clip drives goes back to
    // its rest value instead of keeping the last one.
    for (Binding& b : bindings_) b.value = b.rest;
    scratch_.assign(n, 0);
    scratchB_.assign(n, 0);
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerState& L = layers_[i];
        const AnimatorLayer& def = controller_->layers[i];
        float w = i == 0 ? 1.0f : L.weight;
        // A layer with a weight parameter takes its weight from there, clamped to 0..1, and the
        // one given to SetLayerWeight is used only if the parameter is not found.
        if (i > 0 && !def.weightParameter.empty()) {
            const int p = ParamIndex(def.weightParameter, AnimatorParameterType::Float);
            if (p >= 0) w = std::clamp(Param(p), 0.0f, 1.0f);
        }
        if (w <= 0) continue;
        // Only the marks are cleared per layer; the scratch values of earlier layers stay behind
        // and are never read without a mark.
        touched_.assign(n, 0);
        touchedB_.assign(n, 0);
        const AnimatorState& cur = def.states[static_cast<size_t>(L.state)];
        if (cur.clip) Sample(*cur.clip, ClipTime(cur, L.time), scratch_, touched_);
        float f = 0;
        if (L.next >= 0) {
            const AnimatorState& nx = def.states[static_cast<size_t>(L.next)];
            if (nx.clip) Sample(*nx.clip, ClipTime(nx, L.nextTime), scratchB_, touchedB_);
            f = L.fadeLength > 0 ? std::clamp(L.fade / L.fadeLength, 0.0f, 1.0f) : 1.0f;
        }
        for (size_t b = 0; b < n; ++b) {
            if (!touched_[b] && !touchedB_[b]) continue;
            // A side of the fade that does not drive the property uses the value from the layers
            // below. With 3 below, a current clip at 5, an incoming clip without the curve, f 0.25
            // and w 0.5, the layer gives 4.5 and the result is 3.75.
            const float below = bindings_[b].value;
            const float a = touched_[b] ? scratch_[b] : below;
            const float c = touchedB_[b] ? scratchB_[b] : below;
            const float layerValue = a + (c - a) * f;
            bindings_[b].value = below + (layerValue - below) * w;
        }
    }
    Apply();
}

// Custom properties are set at once, while transform values are gathered per target and written
// together. Every bound property is written, at rest if no layer drove it, so changes made to it
// by other code are overwritten.
void Animator::Apply() {
    std::vector<Target>& staged = staged_;
    // The copy starts at the rest pose, so when a curve drives only one axis of a channel, the
    // other two are written with their rest values.
    staged.assign(targets_.begin(), targets_.end());
    for (const Binding& b : bindings_) {
        if (!b.bound) continue;
        if (b.channel == Channel::Custom) {
            b.custom.set(b.value);
            continue;
        }
        Target& t = staged[static_cast<size_t>(b.target)];
        switch (b.channel) {
            case Channel::Position:
                t.position[b.axis] = b.value, t.used |= 1;
                break;
            case Channel::Euler:
                t.euler[b.axis] = b.value, t.used |= 2;
                break;
            case Channel::Scale:
                t.scale[b.axis] = b.value, t.used |= 4;
                break;
            case Channel::Custom:
                break;
        }
    }
    for (size_t i = 0; i < staged.size(); ++i) {
        Target& t = staged[i];
        Transform* tr = t.transform.get();
        if (!tr) continue;
        Quat turn = kIdentity;
        if ((t.used & 2) && i >= targets_.size()) {
            turn = Euler(t.euler);  // the targets went meanwhile (a custom property's setter)
        } else if (t.used & 2) {
            // The same angles, bit for bit, make the same rotation.
            Target& kept = targets_[i];
            // The last angles and rotation are kept in targets_ because staged is overwritten on
            // each call.
            if (!kept.turned || std::memcmp(&kept.turnedBy, &t.euler, sizeof(Vec3)) != 0) {
                kept.turnedBy = t.euler;
                kept.turn = Euler(t.euler);
                kept.turned = true;
            }
            turn = kept.turn;
        }
        tr->SetLocalPose((t.used & 1) ? &t.position : nullptr, (t.used & 2) ? &turn : nullptr,
                         (t.used & 4) ? &t.scale : nullptr);
    }
}

}  // namespace rezo
