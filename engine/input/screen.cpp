/*
 * Holds the screen size in two file-wide ints, 1280 by 720 until SetSize, which raises anything
 * below 1 to 1.
 */
#include "engine/input/screen.h"

#include <algorithm>

namespace rezo {
namespace {
int gScreenWidth = 1280;
int gScreenHeight = 720;
}  // namespace

int Screen::width() { return gScreenWidth; }
int Screen::height() { return gScreenHeight; }
void Screen::SetSize(int width, int height) {
    gScreenWidth = std::max(width, 1);
    gScreenHeight = std::max(height, 1);
}

}  // namespace rezo
