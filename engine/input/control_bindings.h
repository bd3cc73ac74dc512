#pragma once
// ControlBindings: which keys, mouse buttons and gamepad inputs drive the two sticks ("move",
// "aim") and the named controls ("dash", "pause"...). Read from data/input/bindings.json (the
// file is described in data/input/README.md); a bad file is a ContentError naming the file, the
// field and the problem.

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/key.h"

#include <optional>
#include <string>
#include <vector>

namespace rezo {

// Which of a pad's two sticks.
enum class PadStick { Left, Right };

// One stick's bindings: direction keys, a pad stick, and a mouse button that aims.
struct StickBinding {
    std::string name;
    std::vector<Key> up, down, left, right;
    std::optional<PadStick> pad;
    // The stick points from the aim origin to the cursor while this button is held.
    std::optional<MouseButton> mouse;
};

// One named control's keys, mouse buttons and pad buttons.
struct ControlBinding {
    std::string name;
    std::vector<Key> keys;
    std::vector<MouseButton> mouse;
    std::vector<PadButton> pad;
};

// Every binding of the devices, as read from the bindings file.
// "Left", "Right", "Middle".
std::string_view MouseButtonName(MouseButton button);

struct ControlBindings {
    std::vector<StickBinding> sticks;
    std::vector<ControlBinding> controls;
    // Pad stick deflections below this radius read as centred; the rest is rescaled to 0..1.
    float padDeadZone = 0.2f;
    // Pad buttons that move the menu selection, and the one that clicks it.
    PadButton menuUp = PadButton::DpadUp, menuDown = PadButton::DpadDown;
    PadButton menuLeft = PadButton::DpadLeft, menuRight = PadButton::DpadRight;
    PadButton menuSubmit = PadButton::A;
    std::vector<Key> submitKeys{Key::Enter};

    const StickBinding* FindStick(const std::string& name) const;
    const ControlBinding* FindControl(const std::string& name) const;

    // The bindings in the file's own form, which Parse reads back.
    std::string ToJson() const;
    // These bindings with the sticks and controls of `over` in place of those of the same name
    // (the player's file over the shipped one); the dead zone and menu buttons stay these.
    ControlBindings OverlaidWith(const ControlBindings& over) const;

    // Throws ContentError.
    static ControlBindings Parse(const std::string& text, const std::string& fileName);
    // Load also refuses bindings that leave no way to walk or to dash (RequirePlayable).
    static ControlBindings Load(const std::string& path);
    static void RequirePlayable(const ControlBindings& bindings, const std::string& fileName);
    // data/input/bindings.json, loaded once.
    static const ControlBindings& Default();
};

}  // namespace rezo
