#pragma once
// The actions the SETTINGS page lets the player rebind, and rebinding one: each action's keys,
// mouse buttons and pad buttons, which of those it has at all, and the press that replaces them.
// A press another action (or a fixed key of the game) already answers to is a clash: refused,
// with the action it belongs to.

#include "engine/input/control_bindings.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rezo {

enum class BindingDevice { Key, Mouse, Pad };

struct BindingSlot {
    std::string label;    // "DASH", "MOVE UP"
    std::string control;  // a named control; empty for a stick's part
    std::string stick;    // "move" or "aim" for a stick's part
    int direction = -1;   // the stick's up, down, left, right (0..3); -1: its mouse button
    bool HasDevice(BindingDevice device) const;
};

// In the page's order.
const std::vector<BindingSlot>& BindingSlots();

using BindingInput = std::variant<Key, MouseButton, PadButton>;

// The names of what the slot answers to on a device, joined ("W, Up"); "-" for none.
std::string BoundText(const ControlBindings& bindings, const BindingSlot& slot, BindingDevice device);
std::string InputName(const BindingInput& input);

struct RebindResult {
    bool taken = false;
    // Who already answers to the press, when it was refused.
    std::string clashWith;
};

// Makes `input` the slot's only binding on its device, unless something else answers to it.
RebindResult Rebind(ControlBindings& bindings, const BindingSlot& slot, const BindingInput& input);

}  // namespace rezo
