#include "engine/render/screen_capture.h"

#include "engine/input/screen.h"

#include <stb/stb_image_write.h>

namespace rezo {

void ScreenCapture::Draw() {
    const int w = Screen::width(), h = Screen::height();
    if (device_.ReadPixels(w, h, pixels_)) {
        width_ = w;
        height_ = h;
    } else {
        pixels_.clear();
    }
}

bool ScreenCapture::WritePng(const std::string& path, std::string& error) const {
    if (pixels_.empty()) {
        error = "no frame was drawn to write to " + path;
        return false;
    }
    if (!rezo::WritePng(path, width_, height_, pixels_)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    return ok != 0;
}

}  // namespace rezo
