/*
 * Holds the table of rebindable actions, names what each one answers to, and replaces a binding on
 * request. A slot is either a named control or a part of a stick, and the functions here branch on
 * whether its control name is empty. Rebind runs its checks before it touches the caller's
 * bindings, so a refused press leaves them unchanged. The finders add an entry when none exists,
 * which is why the reading functions work on a copy and only Rebind hands them the real bindings.
 */
#include "game/settings/binding_slots.h"

#include <algorithm>

namespace rezo {
namespace {

// Keys the game reads itself: R builds the floor again, T opens the tutorial, F11 toggles
// fullscreen, Escape also closes menus.
const std::vector<std::pair<Key, const char*>> kFixedKeys = {
    {Key::R, "REBUILD FLOOR"}, {Key::T, "TUTORIAL"}, {Key::F11, "FULLSCREEN"}};

// The named controls the menus need, which are not offered for rebinding.
const std::vector<std::pair<const char*, const char*>> kMenuControls = {{"submit", "MENU OK"}, {"cancel", "MENU BACK"}};

// Gives null for a direction outside 0..3, such as the -1 of a stick's mouse button.
std::vector<Key>* StickKeys(StickBinding& s, int direction) {
    switch (direction) {
        case 0: return &s.up;
        case 1: return &s.down;
        case 2: return &s.left;
        case 3: return &s.right;
        default: return nullptr;
    }
}

// Never returns null: a missing stick is added with nothing bound. The pointer goes into the
// vector, so it holds only until the next stick is added.
StickBinding* FindStick(ControlBindings& b, const std::string& name) {
    for (StickBinding& s : b.sticks) {
        if (s.name == name) return &s;
    }
    // The values are given by position and must follow the order of StickBinding's fields.
    b.sticks.push_back(StickBinding{name, {}, {}, {}, {}, std::nullopt, std::nullopt});
    return &b.sticks.back();
}

// Works like FindStick, with the same limit on how long the pointer holds.
ControlBinding* FindControl(ControlBindings& b, const std::string& name) {
    for (ControlBinding& c : b.controls) {
        if (c.name == name) return &c;
    }
    b.controls.push_back(ControlBinding{name, {}, {}, {}});
    return &b.controls.back();
}

template <class T>
bool Holds(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Whether the slot answers to `input` now.
bool Answers(const ControlBindings& bindings, const BindingSlot& slot, const BindingInput& input) {
    ControlBindings b = bindings;  // the finders add empty entries; never into the caller's
    if (!slot.control.empty()) {
        const ControlBinding& c = *FindControl(b, slot.control);
        if (auto k = std::get_if<Key>(&input)) return Holds(c.keys, *k);
        if (auto m = std::get_if<MouseButton>(&input)) return Holds(c.mouse, *m);
        // Only a pad button is left at this point, so the get cannot throw.
        return Holds(c.pad, std::get<PadButton>(input));
    }
    StickBinding& s = *FindStick(b, slot.stick);
    if (auto k = std::get_if<Key>(&input)) {
        std::vector<Key>* keys = StickKeys(s, slot.direction);
        return keys && Holds(*keys, *k);
    }
    // An unset mouse button compares unequal to every button, so it needs no test of its own.
    if (auto m = std::get_if<MouseButton>(&input)) return slot.direction < 0 && s.mouse == *m;
    return false;
}

}  // namespace

// By this rule "MOVE UP" takes keys only, "AIM AND FIRE" the mouse only, and "DASH" all three
// devices.
bool BindingSlot::HasDevice(BindingDevice device) const {
    if (!control.empty()) return true;
    // A stick's directions have keys; its mouse button (firing) has only the mouse; its pad
    // part is the stick itself.
    if (direction >= 0) return device == BindingDevice::Key;
    return device == BindingDevice::Mouse;
}

// Built on the first call and shared from then on, so the slots' addresses stay valid. Each row
// fills either the control or the stick, and labels must be unique because Rebind tells slots
// apart by them.
const std::vector<BindingSlot>& BindingSlots() {
    static const std::vector<BindingSlot> slots = {
        {"MOVE UP", "", "move", 0},  {"MOVE DOWN", "", "move", 1}, {"MOVE LEFT", "", "move", 2},
        {"MOVE RIGHT", "", "move", 3}, {"AIM AND FIRE", "", "aim", -1}, {"DASH", "dash", "", -1},
        {"MELEE", "melee", "", -1},   {"PAUSE", "pause", "", -1},   {"MAP", "minimap", "", -1},
        {"CAMERA VIEW", "view", "", -1},
    };
    return slots;
}

std::string InputName(const BindingInput& input) {
    if (auto k = std::get_if<Key>(&input)) return std::string(KeyName(*k));
    if (auto m = std::get_if<MouseButton>(&input)) return std::string(MouseButtonName(*m)) + " button";
    return std::string(PadButtonName(std::get<PadButton>(input)));
}

// An empty text means the slot has no such device; "-" means it has one with nothing bound.
std::string BoundText(const ControlBindings& bindings, const BindingSlot& slot, BindingDevice device) {
    if (!slot.HasDevice(device)) return "";
    ControlBindings b = bindings;
    std::vector<std::string> names;
    if (!slot.control.empty()) {
        const ControlBinding& c = *FindControl(b, slot.control);
        if (device == BindingDevice::Key) {
            for (Key k : c.keys) names.emplace_back(KeyName(k));
        } else if (device == BindingDevice::Mouse) {
            for (MouseButton m : c.mouse) names.emplace_back(MouseButtonName(m));
        } else {
            for (PadButton p : c.pad) names.emplace_back(PadButtonName(p));
        }
    } else {
        StickBinding& s = *FindStick(b, slot.stick);
        // The keys are null only for the mouse part, which then falls through to the button.
        if (std::vector<Key>* keys = StickKeys(s, slot.direction)) {
            for (Key k : *keys) names.emplace_back(KeyName(k));
        } else if (s.mouse) {
            names.emplace_back(MouseButtonName(*s.mouse));
        }
    }
    if (names.empty()) return "-";
    std::string text;
    // The separator goes in only once there is text before it, so "W" and "Up" become "W, Up".
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

RebindResult Rebind(ControlBindings& bindings, const BindingSlot& slot, const BindingInput& input) {
    const BindingDevice device = std::holds_alternative<Key>(input)           ? BindingDevice::Key
                                 : std::holds_alternative<MouseButton>(input) ? BindingDevice::Mouse
                                                                               : BindingDevice::Pad;
    // Refused without an owner, as nothing clashes: the slot just cannot use this device.
    if (!slot.HasDevice(device)) return {false, ""};
    if (auto k = std::get_if<Key>(&input)) {
        for (const auto& [fixed, owner] : kFixedKeys) {
            if (fixed == *k) return {false, owner};
        }
    }
    // Pressing what the slot already has keeps it (and drops its other bindings on that device).
    for (const BindingSlot& other : BindingSlots()) {
        // The label is compared too, so that a caller's copy of a slot is not taken for its own
        // rival.
        if (&other == &slot || other.label == slot.label) continue;
        if (Answers(bindings, other, input)) return {false, other.label};
    }
    for (const auto& [control, owner] : kMenuControls) {
        // Wraps the menu control in a temporary slot so that the same test serves for it.
        if (Answers(bindings, BindingSlot{owner, control, "", -1}, input)) return {false, owner};
    }
    if (!slot.control.empty()) {
        ControlBinding& c = *FindControl(bindings, slot.control);
        // The input holds exactly one kind, so one of these three lines acts and the other devices
        // keep their bindings. A control with two keys that is given a new one ends up with that
        // key alone.
        if (auto k = std::get_if<Key>(&input)) c.keys = {*k};
        if (auto m = std::get_if<MouseButton>(&input)) c.mouse = {*m};
        if (auto p = std::get_if<PadButton>(&input)) c.pad = {*p};
    } else {
        StickBinding& s = *FindStick(bindings, slot.stick);
        // HasDevice lets a key through only for directions from 0 up, so within 0..3 the pointer
        // is not null.
        if (auto k = std::get_if<Key>(&input)) *StickKeys(s, slot.direction) = {*k};
        if (auto m = std::get_if<MouseButton>(&input)) s.mouse = *m;
    }
    return {true, ""};
}

}  // namespace rezo
