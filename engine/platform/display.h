#pragma once
// Display: how the player wants the game shown: fullscreen or a window of a size, and vertical
// sync. The game sets it; the window applies a change at the start of the next frame. Headless
// runs only keep it. (The frame-rate cap is the clock's: Time::SetFrameRateCap.)

#include <cstdint>

namespace rezo {

struct DisplayMode {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool vsync = false;

    bool operator==(const DisplayMode&) const = default;
};

class Display {
public:
    static const DisplayMode& mode();
    static void Set(const DisplayMode& mode);
    // Counts the changes, so the window sees one it has not applied yet.
    static uint64_t revision();
};

}  // namespace rezo
