/*
 * Reads the devices once per frame and turns them into stick values, control presses and an aim
 * direction. PollInput has a fixed order: the backend fills InputState, mouse presses are tested
 * against the blocker, the last used device is settled, and sticks, pointer aim and controls are
 * then worked out from those results. Blocked buttons, the last device and the mouse-aim flag
 * carry over between frames.
 */
#include "engine/input/control_system.h"

#include "engine/platform/screen.h"

#include <cmath>

namespace rezo {
namespace {

bool AnyHeld(const InputState& input, const std::vector<Key>& keys) {
    for (Key k : keys) {
        if (input.GetKey(k)) return true;
    }
    return false;
}

bool AnyDown(const InputState& input, const std::vector<Key>& keys) {
    for (Key k : keys) {
        if (input.GetKeyDown(k)) return true;
    }
    return false;
}

}  // namespace

ControlSystem::ControlSystem()
    : bindings_(ControlBindings::Default()), backend_(MakePlatformGamepadBackend()) {}

ControlSystem::~ControlSystem() = default;

Vec2 ControlSystem::aimOrigin() const {
    if (aimOrigin_) return *aimOrigin_;
    return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
}

Vec2 ControlSystem::CursorAim(Vec2 cursor) const {
    std::optional<Vec2> d = aimResolver_ ? aimResolver_(cursor) : std::nullopt;
    // Without a resolver, or when it returns nothing, the aim is the screen offset: cursor (700,
    // 540) from origin (960, 540) gives (-260, 0), normalized to (-1, 0).
    if (!d) d = cursor - aimOrigin();
    // The cursor right on the player still aims, straight ahead.
    return glm::length(*d) > 1e-3f ? glm::normalize(*d) : Vec2(0, 1);
}

Vec2 ControlSystem::DeviceStick(const std::string& name) const {
    auto it = device_.find(name);
    return it == device_.end() ? Vec2(0, 0) : it->second;
}

Vec2 ControlSystem::PadStickValue(const InputState& input, PadStick stick) const {
    if (!input.padConnected()) return {0, 0};
    Vec2 v = stick == PadStick::Left
                 ? Vec2(input.GetPadAxis(PadAxis::LeftX), input.GetPadAxis(PadAxis::LeftY))
                 : Vec2(input.GetPadAxis(PadAxis::RightX), input.GetPadAxis(PadAxis::RightY));
    const float length = glm::length(v);
    // Returning here for a centred stick also avoids dividing by its zero length below. With a
    // dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5; a diagonal longer than 1 is
    // capped at 1.
    if (length <= bindings_.padDeadZone) return {0, 0};
    // Past the dead zone the deflection is rescaled so that the edge of the zone reads 0.
    const float scaled = std::min((length - bindings_.padDeadZone) / (1.0f - bindings_.padDeadZone), 1.0f);
    return v / length * scaled;
}

void ControlSystem::PollInput() {
    InputState& input = InputState::Get();
    if (backend_) backend_->Poll(input);

    for (size_t b = 0; b < 3; ++b) {
        const auto button = static_cast<MouseButton>(b);
        if (input.GetMouseButtonDown(button)) {
            // The blocker is asked once, at the press, and its answer lasts while the button is
            // held, so dragging off an on-screen control does not start aiming.
            mouseBlocked_[b] = blocker_ && blocker_(input.mousePosition());
            if (!mouseBlocked_[b]) lastDevice_ = Device::Mouse;
        }
        // A click pressed and released within one frame is no longer held but still reads as down;
        // its block must last until the control loop below has run.
        if (!input.GetMouseButton(button) && !input.GetMouseButtonDown(button)) mouseBlocked_[b] = false;
    }
    if (input.mouseDelta() != Vec2(0, 0)) lastDevice_ = Device::Mouse;
    // The mouse keeps the aim while the keyboard walks; a touch or the pad takes it over.
    if (lastDevice_ == Device::Mouse) mouseAims_ = true;
    // anyKeyDown counts mouse buttons too, so they are ruled out here, or a click would read as
    // the keyboard.
    if (input.anyKeyDown() && !input.GetMouseButtonDown(MouseButton::Left) &&
        !input.GetMouseButtonDown(MouseButton::Right) && !input.GetMouseButtonDown(MouseButton::Middle)) {
        lastDevice_ = Device::Keyboard;
    }
    for (const Touch& t : input.touches()) {
        if (t.phase == TouchPhase::Began) lastDevice_ = Device::Touch;
    }
    if (input.padConnected()) {
        for (size_t b = 0; b < static_cast<size_t>(PadButton::Count); ++b) {
            if (input.GetPadButtonDown(static_cast<PadButton>(b))) lastDevice_ = Device::Pad;
        }
    }

    for (const StickBinding& s : bindings_.sticks) {
        Vec2 keys(0, 0);
        if (AnyHeld(input, s.right)) keys.x += 1;
        if (AnyHeld(input, s.left)) keys.x -= 1;
        if (AnyHeld(input, s.up)) keys.y += 1;
        if (AnyHeld(input, s.down)) keys.y -= 1;
        // Opposite keys cancel out; right plus up gives (1, 1), shortened to about (0.71, 0.71) so
        // a diagonal is no stronger than a straight push.
        if (glm::length(keys) > 1) keys = glm::normalize(keys);
        const Vec2 pad = s.pad ? PadStickValue(input, *s.pad) : Vec2(0, 0);
        Vec2 mouse(0, 0);
        if (s.mouse) {
            const size_t b = static_cast<size_t>(*s.mouse);
            if (input.GetMouseButton(*s.mouse) && !mouseBlocked_[b]) mouse = CursorAim(input.mousePosition());
        }
        if (pad != Vec2(0, 0) && lastDevice_ != Device::Pad) lastDevice_ = Device::Pad;
        if (pad != Vec2(0, 0)) mouseAims_ = false;
        const Vec2 value = keys != Vec2(0, 0) ? keys : pad != Vec2(0, 0) ? pad : mouse;
        device_[s.name] = value;
        // The remembered value starts at zero, so a stick the devices never moved is not written.
        // Releasing a key writes zero once, which is needed because InputState keeps sticks
        // between frames.
        auto [it, inserted] = written_.try_emplace(s.name, Vec2(0, 0));
        // Written only when the devices change it, so an idle keyboard leaves a scripted or
        // on-screen value alone.
        if (it->second != value) {
            input.SetStick(s.name, value);
            it->second = value;
        }
    }

    // Runs after all device checks and before the aim is computed, so a touch or pad use cancels
    // an aim that mouse movement switched on this same frame.
    if (lastDevice_ == Device::Touch || lastDevice_ == Device::Pad) mouseAims_ = false;
    pointerAim_ = mouseAims_ ? std::optional<Vec2>(CursorAim(input.mousePosition())) : std::nullopt;

    for (const ControlBinding& c : bindings_.controls) {
        bool pressed = AnyDown(input, c.keys);
        for (MouseButton m : c.mouse) {
            pressed = pressed || (input.GetMouseButtonDown(m) && !mouseBlocked_[static_cast<size_t>(m)]);
        }
        if (input.padConnected()) {
            for (PadButton p : c.pad) pressed = pressed || input.GetPadButtonDown(p);
        }
        if (pressed) input.PressControl(c.name);
    }
}

}  // namespace rezo
