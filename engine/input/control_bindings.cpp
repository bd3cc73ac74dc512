/*
 * Turns keyboard, mouse and gamepad bindings from JSON text into ControlBindings and back. Load
 * reads a size-limited file, hands the text to Parse for strict checking, then has RequirePlayable
 * refuse bindings that leave no way to walk or dash. Parse runs its checks through a small Reader,
 * which reports failures as ContentError with the file and a dotted field path. Default keeps one
 * loaded set for the whole process, while OverlaidWith lays one set over another by name. ToJson
 * writes the layout that Parse accepts, so the two have to change together.
 */
#include "engine/input/control_bindings.h"

#include "engine/content/asset_library.h"
#include "engine/content/bounded_file.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/input/controls.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rezo {
namespace {

using nlohmann::json;

// Holds the file name by reference, so a Reader must not outlive the string it was made from;
// Parse keeps it as a local for that reason.
struct Reader {
    const std::string& file;

    // Being noreturn lets callers use a value straight after its check, and lets Mouse end in a
    // failure without a return value.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw ContentError(file, field, problem);
    }

    // An empty field means the root, so a stray key "foo" is reported as "foo" there and as
    // "sticks.foo" inside sticks. Non-objects are refused first, which lets callers look up keys
    // afterwards without checking the type again.
    void OnlyFields(const json& object, const std::string& field,
                    std::initializer_list<const char*> allowed) const {
        if (!object.is_object()) Fail(field, "must be an object");
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            if (!known) Fail(field.empty() ? key : field + "." + key, "unknown field");
        }
    }

    // A lone name counts as a list of one, so "Left" and ["Left"] give the same result. An empty
    // array is valid and gives an empty list.
    std::vector<std::string> Strings(const json& value, const std::string& field) const {
        std::vector<std::string> out;
        if (value.is_string()) {
            out.push_back(value.get<std::string>());
            return out;
        }
        if (!value.is_array()) Fail(field, "must be a name or a list of names");
        for (const json& v : value) {
            if (!v.is_string()) Fail(field, "must be a list of names");
            out.push_back(v.get<std::string>());
        }
        return out;
    }

    // Keeps the order and any duplicates of the list; the first unknown name ends the whole parse.
    std::vector<Key> Keys(const json& value, const std::string& field) const {
        std::vector<Key> keys;
        for (const std::string& name : Strings(value, field)) {
            auto key = KeyFromName(name);
            if (!key) Fail(field, "unknown key \"" + name + "\"");
            keys.push_back(*key);
        }
        return keys;
    }

    // Matching is exact and case-sensitive. The names must stay the same as those MouseButtonName
    // returns, or text written by ToJson would no longer parse.
    MouseButton Mouse(const std::string& name, const std::string& field) const {
        if (name == "Left") return MouseButton::Left;
        if (name == "Right") return MouseButton::Right;
        if (name == "Middle") return MouseButton::Middle;
        Fail(field, "unknown mouse button \"" + name + "\" (Left, Right or Middle)");
    }

    PadButton Pad(const std::string& name, const std::string& field) const {
        auto b = PadButtonFromName(name);
        if (!b) Fail(field, "unknown pad button \"" + name + "\"");
        return *b;
    }
};

}  // namespace

std::string_view MouseButtonName(MouseButton button) {
    switch (button) {
        case MouseButton::Left: return "Left";
        case MouseButton::Right: return "Right";
        case MouseButton::Middle: return "Middle";
    }
    // Reached only by a value outside the three enumerators; it keeps the function from ending
    // without a result.
    return "Left";
}

std::string ControlBindings::ToJson() const {
    auto keys = [](const std::vector<Key>& list) {
        json out = json::array();
        for (Key k : list) out.push_back(std::string(KeyName(k)));
        return out;
    };
    json root = json::object();
    root["comment"] = "Keyboard, mouse and gamepad bindings of the two sticks and the named controls.";
    // The float is widened to a double, so 0.2f is written as 0.20000000298023224; Parse narrows
    // it back to the same float.
    root["padDeadZone"] = padDeadZone;
    json stickList = json::object();
    for (const StickBinding& s : sticks) {
        json o = json::object();
        // Unset parts of a stick are left out, and Parse reads an absent part back as empty or
        // unset, so nothing is lost. Controls, by contrast, get all three lists even when these
        // are empty.
        if (!s.up.empty()) o["up"] = keys(s.up);
        if (!s.down.empty()) o["down"] = keys(s.down);
        if (!s.left.empty()) o["left"] = keys(s.left);
        if (!s.right.empty()) o["right"] = keys(s.right);
        if (s.pad) o["pad"] = *s.pad == PadStick::Left ? "LeftStick" : "RightStick";
        if (s.mouse) o["mouse"] = std::string(MouseButtonName(*s.mouse));
        stickList[s.name] = o;
    }
    root["sticks"] = stickList;
    json controlList = json::object();
    for (const ControlBinding& c : controls) {
        json o = json::object();
        o["keys"] = keys(c.keys);
        json mouseList = json::array(), padList = json::array();
        for (MouseButton m : c.mouse) mouseList.push_back(std::string(MouseButtonName(m)));
        for (PadButton p : c.pad) padList.push_back(std::string(PadButtonName(p)));
        o["mouse"] = mouseList;
        o["pad"] = padList;
        controlList[c.name] = o;
    }
    root["controls"] = controlList;
    // A braced list whose items are all pairs starting with a string becomes a JSON object, not an
    // array of arrays.
    root["menu"] = {{"up", std::string(PadButtonName(menuUp))},
                    {"down", std::string(PadButtonName(menuDown))},
                    {"left", std::string(PadButtonName(menuLeft))},
                    {"right", std::string(PadButtonName(menuRight))},
                    {"submit", std::string(PadButtonName(menuSubmit))},
                    {"submitKeys", keys(submitKeys)}};
    return root.dump(2) + "\n";
}

// An entry in over replaces the one of the same name as a whole; the two are not merged. If the
// base "move" has keys and a pad stick and the one in over has only a pad stick, the keys are
// gone. Names new to the base are appended. The dead zone and menu bindings stay those of this
// object.
ControlBindings ControlBindings::OverlaidWith(const ControlBindings& over) const {
    ControlBindings out = *this;
    for (const StickBinding& s : over.sticks) {
        auto it = std::find_if(out.sticks.begin(), out.sticks.end(), [&](const StickBinding& o) { return o.name == s.name; });
        if (it != out.sticks.end()) {
            *it = s;
        } else {
            out.sticks.push_back(s);
        }
    }
    for (const ControlBinding& c : over.controls) {
        auto it = std::find_if(out.controls.begin(), out.controls.end(), [&](const ControlBinding& o) { return o.name == c.name; });
        if (it != out.controls.end()) {
            *it = c;
        } else {
            out.controls.push_back(c);
        }
    }
    return out;
}

// The pointer leads into the sticks vector, so it is good only until that vector changes. Null
// means no stick has this name.
const StickBinding* ControlBindings::FindStick(const std::string& name) const {
    for (const StickBinding& s : sticks) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Same rules as FindStick: null when absent, and valid only while controls is left unchanged.
const ControlBinding* ControlBindings::FindControl(const std::string& name) const {
    for (const ControlBinding& c : controls) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// Fields absent from the text keep the defaults of a fresh ControlBindings. Any fault throws, so a
// half-filled object is never returned. Playability is not checked here, so a text that binds only
// one control parses.
ControlBindings ControlBindings::Parse(const std::string& text, const std::string& file) {
    const Reader r{file};
    const json root = ParseStrictJson(text, file);
    r.OnlyFields(root, "", {"comment", "sticks", "controls", "padDeadZone", "menu"});
    ControlBindings b;
    // root is const, so indexing an absent key would be undefined rather than insert a null; hence
    // each lookup is preceded by contains.
    if (root.contains("padDeadZone")) {
        if (!root["padDeadZone"].is_number()) r.Fail("padDeadZone", "must be a number");
        const double deadZone = root["padDeadZone"].get<double>();
        // The range is half open: 0 passes and 1 fails. Testing the negated condition also turns
        // away a NaN, which fails both comparisons.
        if (!(deadZone >= 0 && deadZone < 1)) r.Fail("padDeadZone", "must be at least 0 and below 1");
        b.padDeadZone = static_cast<float>(deadZone);
    }
    if (root.contains("sticks")) {
        r.OnlyFields(root["sticks"], "sticks", {"move", "aim"});
        for (const auto& [name, s] : root["sticks"].items()) {
            const std::string f = "sticks." + name;
            r.OnlyFields(s, f, {"up", "down", "left", "right", "pad", "mouse"});
            StickBinding stick;
            stick.name = name;
            if (s.contains("up")) stick.up = r.Keys(s["up"], f + ".up");
            if (s.contains("down")) stick.down = r.Keys(s["down"], f + ".down");
            if (s.contains("left")) stick.left = r.Keys(s["left"], f + ".left");
            if (s.contains("right")) stick.right = r.Keys(s["right"], f + ".right");
            if (s.contains("pad")) {
                // A value of the wrong type falls through to the same failure as an unknown stick
                // name, so one message covers both.
                const std::string p = s["pad"].is_string() ? s["pad"].get<std::string>() : "";
                if (p == "LeftStick") {
                    stick.pad = PadStick::Left;
                } else if (p == "RightStick") {
                    stick.pad = PadStick::Right;
                } else {
                    r.Fail(f + ".pad", "must be \"LeftStick\" or \"RightStick\"");
                }
            }
            if (s.contains("mouse")) {
                // A stick takes a single mouse button, not a list as controls do.
                if (!s["mouse"].is_string()) r.Fail(f + ".mouse", "must be a mouse button name");
                stick.mouse = r.Mouse(s["mouse"].get<std::string>(), f + ".mouse");
            }
            b.sticks.push_back(std::move(stick));
        }
    }
    if (root.contains("controls")) {
        // The permitted names come from ControlNames rather than a fixed list, so OnlyFields
        // cannot do this check and the object test is made by hand. Without it, items() would walk
        // an array with its indexes as names.
        if (!root["controls"].is_object()) r.Fail("controls", "must be an object");
        for (const auto& [name, c] : root["controls"].items()) {
            const std::string f = "controls." + name;
            if (!ControlNames::Contains(name)) r.Fail(f, "unknown control");
            r.OnlyFields(c, f, {"keys", "mouse", "pad"});
            ControlBinding control;
            control.name = name;
            if (c.contains("keys")) control.keys = r.Keys(c["keys"], f + ".keys");
            if (c.contains("mouse")) {
                for (const std::string& m : r.Strings(c["mouse"], f + ".mouse"))
                    control.mouse.push_back(r.Mouse(m, f + ".mouse"));
            }
            if (c.contains("pad")) {
                for (const std::string& p : r.Strings(c["pad"], f + ".pad"))
                    control.pad.push_back(r.Pad(p, f + ".pad"));
            }
            b.controls.push_back(std::move(control));
        }
    }
    if (root.contains("menu")) {
        const json& m = root["menu"];
        r.OnlyFields(m, "menu", {"up", "down", "left", "right", "submit", "submitKeys"});
        // An absent key leaves the default button in place, and out is assigned only once the name
        // has been recognised.
        auto pad = [&](const char* key, PadButton& out) {
            if (!m.contains(key)) return;
            if (!m[key].is_string()) r.Fail(std::string("menu.") + key, "must be a pad button name");
            out = r.Pad(m[key].get<std::string>(), std::string("menu.") + key);
        };
        pad("up", b.menuUp);
        pad("down", b.menuDown);
        pad("left", b.menuLeft);
        pad("right", b.menuRight);
        pad("submit", b.menuSubmit);
        // The list given replaces the default keys entirely; an empty list clears them.
        if (m.contains("submitKeys")) b.submitKeys = r.Keys(m["submitKeys"], "menu.submitKeys");
    }
    return b;
}

ControlBindings ControlBindings::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = ReadBoundedFile(path, kContentFileLimit, error);
    // The field is empty because the failure concerns the file as a whole.
    if (!text) throw ContentError(path, "", error);
    ControlBindings bindings = Parse(*text, path);
    RequirePlayable(bindings, path);
    return bindings;
}

void ControlBindings::RequirePlayable(const ControlBindings& b, const std::string& file) {
    // The game cannot be played without walking and dashing: a keyboard walks with a key for
    // each of the four ways, a pad with a stick; a dash wants any key or button at all.
    const auto move = std::find_if(b.sticks.begin(), b.sticks.end(), [](const StickBinding& s) { return s.name == "move"; });
    // The end test must come first, since move is dereferenced after it. Keys for up, down and
    // left without right do not count as walking unless a pad stick is set, and a mouse button on
    // the stick does not help.
    const bool walks = move != b.sticks.end() &&
                       (move->pad || (!move->up.empty() && !move->down.empty() && !move->left.empty() && !move->right.empty()));
    if (!walks) {
        throw ContentError(file, "sticks.move", "no way to walk: give keys for up, down, left and right, or a pad stick");
    }
    const auto dash = std::find_if(b.controls.begin(), b.controls.end(), [](const ControlBinding& c) { return c.name == "dash"; });
    if (dash == b.controls.end() || (dash->keys.empty() && dash->mouse.empty() && dash->pad.empty())) {
        throw ContentError(file, "controls.dash", "no way to dash: give it a key, a mouse button or a pad button");
    }
}

// Loaded on the first call and kept until the program ends, so later edits to the file are not
// seen. If Load throws, the static stays uninitialised and the next call tries again.
const ControlBindings& ControlBindings::Default() {
    static const ControlBindings bindings = Load(DataPath("input/bindings.json"));
    return bindings;
}

}  // namespace rezo
