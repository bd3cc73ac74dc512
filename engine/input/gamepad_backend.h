#pragma once
// GamepadBackend: what feeds a game controller's state into the input each frame. The window
// build uses the platform's game-controller support (found when plugged in, dropped when pulled
// out); where there is no such support the backend leaves the pad state alone, so headless runs
// and tests can set it themselves.

#include "engine/input/input.h"

#include <memory>

namespace rezo {

// Feeds a controller's state into the input.
class GamepadBackend {
public:
    virtual ~GamepadBackend() = default;
    virtual void Poll(InputState& input) = 0;
};

// The platform's backend (engine/input/sdl/sdl_gamepad.cpp).
std::unique_ptr<GamepadBackend> MakePlatformGamepadBackend();

// A software controller plugged into the platform's controller support, so the plug-in, the
// readings and the pull-out can be checked without hardware. Needs the window open (the
// platform's controller support started); returns an id, or -1 where it cannot be made.
int AttachVirtualGamepad(const char* name = "Rezo virtual pad");
void SetVirtualGamepadAxis(int id, PadAxis axis, float value);
void SetVirtualGamepadButton(int id, PadButton button, bool down);
void DetachVirtualGamepad(int id);

}  // namespace rezo
