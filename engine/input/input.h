#pragma once
// Input: what the player did this frame. Keys (held, went down, went up), the mouse, touches
// with phases, positions and deltas, a game controller's buttons and axes, the two stick values ("move", "aim") and named controls
// pressed this frame ("dash", "pause"...). Fed by the window's events or by a headless script;
// game code reads one thing whatever drives it.
// Screen points are in pixels with the origin at the bottom-left corner, y up.

#include "engine/core/runtime.h"
#include "engine/input/gamepad.h"
#include "engine/input/key.h"
#include "engine/math/types.h"

#include <array>
#include <map>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace rezo {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The input state of the current frame: one per runtime, made on first use.
class InputState : public FrameSystem {
public:
    static InputState& Get() { return Runtime::Current().Service<InputState>(); }

    // Starts a frame: forgets what went down or up last frame, settles touches.
    void BeginFrame() override;

    void SetKey(Key key, bool down);
    void SetMousePosition(Vec2 position);
    void SetMouseButton(MouseButton button, bool down);
    void AddScroll(float amount) { scroll_ += amount; }
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    void SetStick(const std::string& name, Vec2 value);
    void PressControl(const std::string& name);
    // A press that has done its work (it worked a menu): readers later in the frame no longer
    // see it go down.
    void UseKeyDown(Key key) { down_[Index(key)] = false; }
    void UsePadButtonDown(PadButton b) { padDown_[static_cast<size_t>(b)] = false; }
    void ReleaseAll();
    // The game controller in use (one at a time): connection, buttons and axes.
    void SetPadConnected(bool connected);
    void SetPadButton(PadButton button, bool down);
    void SetPadAxis(PadAxis axis, float value) { padAxes_[static_cast<size_t>(axis)] = value; }

    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }
    bool anyKeyDown() const;
    // Whether a person used any device this frame: a key, mouse button or pad button went down,
    // a finger is on the screen, the mouse moved or scrolled, or a pad stick left its rest. Keys
    // in `ignoring` (ones a program pressed, not a person) do not count.
    bool deviceUsed(std::span<const Key> ignoring = {}) const;
    Vec2 mousePosition() const { return mouse_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    bool GetMouseButton(MouseButton b) const { return mouseHeld_[static_cast<size_t>(b)]; }
    bool GetMouseButtonDown(MouseButton b) const { return mouseDown_[static_cast<size_t>(b)]; }
    bool GetMouseButtonUp(MouseButton b) const { return mouseUp_[static_cast<size_t>(b)]; }
    float scroll() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Vec2 Stick(const std::string& name) const;
    bool ControlDown(const std::string& name) const { return controls_.count(name) > 0; }
    bool padConnected() const { return padConnected_; }
    bool GetPadButton(PadButton b) const { return padHeld_[static_cast<size_t>(b)]; }
    bool GetPadButtonDown(PadButton b) const { return padDown_[static_cast<size_t>(b)]; }
    bool GetPadButtonUp(PadButton b) const { return padUp_[static_cast<size_t>(b)]; }
    float GetPadAxis(PadAxis axis) const { return padAxes_[static_cast<size_t>(axis)]; }

private:
    friend class InputStateCodec;
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    Touch* FindTouch(int fingerId);
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    Vec2 mouse_{0, 0}, mouseDelta_{0, 0};
    float scroll_ = 0;
    std::vector<Touch> touches_;
    std::unordered_map<int, size_t> touchIndex_;  // finger id -> its place in touches_
    std::map<std::string, Vec2> sticks_;
    std::set<std::string> controls_;
    static constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);
    bool padConnected_ = false;
    std::array<bool, kPadButtons> padHeld_{}, padDown_{}, padUp_{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> padAxes_{};
};

// Static reading of the current runtime's input, for game code.
class Input {
public:
    static const InputState& state();
    static bool GetKey(Key key) { return state().GetKey(key); }
    static bool GetKeyDown(Key key) { return state().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return state().GetKeyUp(key); }
    static Vec2 mousePosition() { return state().mousePosition(); }
    static bool GetMouseButton(MouseButton b) { return state().GetMouseButton(b); }
    static bool GetMouseButtonDown(MouseButton b) { return state().GetMouseButtonDown(b); }
    static int touchCount() { return state().touchCount(); }
    static const Touch& GetTouch(int index) { return state().touches().at(static_cast<size_t>(index)); }
    static Vec2 Stick(const std::string& name) { return state().Stick(name); }
    static bool ControlDown(const std::string& name) { return state().ControlDown(name); }
    static bool padConnected() { return state().padConnected(); }
    static bool GetPadButtonDown(PadButton b) { return state().GetPadButtonDown(b); }
    static float GetPadAxis(PadAxis axis) { return state().GetPadAxis(axis); }
};

}  // namespace rezo
