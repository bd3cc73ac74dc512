/*
 * Keeps the screen's size, refresh rate and cursor flag as plain process-wide values, with setters
 * that replace unusable numbers.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace rezo {
namespace {
int gScreenWidth = 1280;
int gScreenHeight = 720;
int gRefreshRate = 60;
bool gCursorVisible = true;
}  // namespace

int Screen::width() { return gScreenWidth; }
int Screen::height() { return gScreenHeight; }
int Screen::refreshRate() { return gRefreshRate; }
void Screen::SetRefreshRate(int hertz) { gRefreshRate = hertz > 0 ? hertz : 60; }

bool Screen::cursorVisible() { return gCursorVisible; }
void Screen::SetCursorVisible(bool visible) { gCursorVisible = visible; }

void Screen::SetSize(int width, int height) {
    // At least 1 each way: 0 by 0 is kept as 1 by 1.
    gScreenWidth = std::max(width, 1);
    gScreenHeight = std::max(height, 1);
}

}  // namespace rezo
