#pragma once
// ControlSystem: turns the keyboard, the mouse and a game controller into the two stick values
// ("move", "aim") and the named controls of the input, by the bindings of data/input/. One per
// runtime, made on first use (the interface makes it before itself, so it reads the devices
// first); it runs in the input phase of the frame.

#include "engine/input/control_bindings.h"
#include "engine/input/gamepad_backend.h"
#include "engine/core/runtime.h"

#include <functional>
#include <map>
#include <optional>

namespace rezo {

class ControlSystem : public FrameSystem {
public:
    static ControlSystem& Get() { return Runtime::Current().Service<ControlSystem>(); }
    static ControlSystem* Find() { return Runtime::Exists() ? Runtime::Current().FindService<ControlSystem>() : nullptr; }

    enum class Device { None, Keyboard, Mouse, Pad, Touch };

    ControlSystem();
    ~ControlSystem() override;

    void PollInput() override;

    const ControlBindings& bindings() const { return bindings_; }
    void SetBindings(ControlBindings bindings) { bindings_ = std::move(bindings); }
    void SetGamepadBackend(std::unique_ptr<GamepadBackend> backend) { backend_ = std::move(backend); }
    std::unique_ptr<GamepadBackend> TakeGamepadBackend() { return std::move(backend_); }

    // The screen point (pixels) the mouse aim starts from: the player's place on screen, which
    // the game may tell each frame; the screen centre when it does not.
    void SetAimOrigin(std::optional<Vec2> screenPoint) { aimOrigin_ = screenPoint; }
    Vec2 aimOrigin() const;
    // Turns the cursor's screen point into the mouse aim's direction (any length), when the
    // game can say where in its world the cursor points; nothing falls back to the aim origin.
    using AimResolver = std::function<std::optional<Vec2>(Vec2 cursor)>;
    void SetAimResolver(AimResolver resolver) { aimResolver_ = std::move(resolver); }
    // The unit direction the cursor points at while the mouse aims (from its last move or click
    // until a touch or the pad is used; keys leave it aiming), button held or not; else nothing.
    std::optional<Vec2> pointerAim() const { return pointerAim_; }
    // Asked when a mouse button goes down: true when the point is on an on-screen control,
    // which then takes that press (it neither aims nor fires a control).
    void SetPointerBlocker(std::function<bool(Vec2)> blocker) { blocker_ = std::move(blocker); }

    // The device that last did something (menus show a selection only for the pad).
    Device lastDevice() const { return lastDevice_; }
    // What the devices gave a stick this frame.
    Vec2 DeviceStick(const std::string& name) const;

private:
    Vec2 PadStickValue(const InputState& input, PadStick stick) const;
    // The unit direction from the aim origin (or the resolver) to the cursor.
    Vec2 CursorAim(Vec2 cursor) const;

    ControlBindings bindings_;
    std::unique_ptr<GamepadBackend> backend_;
    std::optional<Vec2> aimOrigin_;
    std::function<bool(Vec2)> blocker_;
    AimResolver aimResolver_;
    std::optional<Vec2> pointerAim_;
    bool mouseAims_ = false;
    std::array<bool, 3> mouseBlocked_{};
    std::map<std::string, Vec2> written_;
    std::map<std::string, Vec2> device_;
    Device lastDevice_ = Device::None;
};

}  // namespace rezo
