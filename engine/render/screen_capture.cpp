/*
 * Reads the finished frame back from the device and turns it into a PNG. Draw replaces the kept
 * pixels, and the member WritePng passes them to the free function, which encodes and writes them.
 */
#include "engine/render/screen_capture.h"

#include "engine/platform/screen.h"
#include "engine/platform/output_file.h"

#include <stb/stb_image_write.h>

namespace rezo {

void ScreenCapture::Draw() {
    const int w = Screen::width(), h = Screen::height();
    if (device_.ReadPixels(w, h, pixels_)) {
        width_ = w;
        height_ = h;
    } else {
        // Emptied on a failed read, so hasFrame and WritePng do not offer an older frame as the
        // current one.
        pixels_.clear();
    }
}

bool ScreenCapture::WritePng(const std::string& path, std::string& error) const {
    if (pixels_.empty()) {
        error = "no frame was drawn to write to " + path;
        return false;
    }
    return rezo::WritePng(path, width_, height_, pixels_, error);
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    // Encoded in memory, then written with every write checked (stb's own file writing does not
    // report a failed write).
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // PNG rows start at the top. The flag is global to stb, so it is put back after encoding.
    stbi_flip_vertically_on_write(1);
    const int encoded = stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    if (!encoded) {
        error = path + ": the image could not be encoded";
        return false;
    }
    return OutputFile::WriteAll(path, png, error);
}

}  // namespace rezo
