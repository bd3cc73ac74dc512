#pragma once
// ScreenCapture: keeps the last drawn frame's pixels (read back in Draw, so add it after every
// system that draws) and writes them as a PNG: the --screenshot option.

#include "engine/core/runtime.h"
#include "engine/render/render_device.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rezo {

class ScreenCapture : public FrameSystem {
public:
    explicit ScreenCapture(RenderDevice& device) : device_(device) {}

    void Draw() override;

    bool hasFrame() const { return !pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the bottom, RGBA.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Writes the kept frame; false (and `error`) when there is none or the file cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;

private:
    RenderDevice& device_;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

// Writes RGBA pixels (rows from the bottom) as a PNG; false (and `error`) when the file cannot be
// written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace rezo
