#pragma once
// Window: the game's window with its drawing context, as a frame system. It turns the
// platform's events into the runtime's input and presents each drawn frame.

#include "engine/core/runtime.h"

#include <memory>
#include <string>

namespace rezo {

struct WindowSettings {
    std::string title = "Rezo";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Whether it takes up changes of the Display (the game's window does; an offscreen one for
    // headless pictures keeps its size).
    bool followsDisplay = false;
};

class Window : public FrameSystem {
public:
    ~Window() override = default;
    virtual bool quitRequested() const = 0;
    virtual void ToggleFullscreen() = 0;
    // Waits so that frames follow each other at the target frame rate.
    virtual void PaceFrame(int targetFrameRate) = 0;
    // Real seconds since the previous call.
    virtual double ElapsedSeconds() = 0;
};

// Opens the window; on failure returns null and says why in `error` (one line).
std::unique_ptr<Window> OpenWindow(const WindowSettings& settings, std::string& error);

}  // namespace rezo
