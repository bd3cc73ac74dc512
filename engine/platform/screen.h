#pragma once
// Screen: the size of the game's screen (the window, or the headless frame), in pixels.

namespace rezo {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // The refresh rate of the display's current mode, in hertz (60 when unknown or headless).
    static int refreshRate();
    static void SetRefreshRate(int hertz);
    // Whether the system's mouse cursor shows over the window (a game may draw its own).
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);
};

}  // namespace rezo
