/*
 * Keeps an RGBA image in one byte array and fills it pixel by pixel, with Generate as the shared
 * path for computed patterns. Colours are clamped and rounded when written. SetPixel leaves the
 * version alone, so edits to a texture already in use need Apply afterwards.
 */
#include "engine/render/texture.h"

#include "engine/math/mathf.h"

#include <atomic>

namespace rezo {
namespace {
std::atomic<uint64_t> gNextTextureId{1};
// The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

// Sizes below 1 become 1, and the image starts opaque white. pixels_ is sized from width_ and
// height_, so they must stay declared before it.
Texture::Texture(int w, int h, std::string n)
    : name(std::move(n)),
      width_(std::max(w, 1)),
      height_(std::max(h, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255),
      id_(gNextTextureId++) {}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    // Reads outside the image return the nearest edge pixel, whereas SetPixel drops such writes.
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<Texture> Texture::Solid(const Color& c) {
    auto t = std::make_shared<Texture>(1, 1, "Solid");
    t->SetPixel(0, 0, c);
    return t;
}

std::shared_ptr<Texture> Texture::Generate(int w, int h, const std::function<Color(float, float)>& shade,
                                           std::string n) {
    auto t = std::make_shared<Texture>(w, h, std::move(n));
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            t->SetPixel(x, y,
                        shade((static_cast<float>(x) + 0.5f) / static_cast<float>(t->width()),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(t->height())));
        }
    }
    return t;
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, const Color& a, const Color& b) {
    return Generate(
        size, size,
        [&](float u, float v) {
            // With 4 cells, u = 0.3125 gives 1.25, so column 1. An even sum of column and row
            // takes a, as in the bottom-left cell.
            const int cu = static_cast<int>(u * static_cast<float>(cells)),
                      cv = static_cast<int>(v * static_cast<float>(cells));
            return ((cu + cv) & 1) ? b : a;
        },
        "Checker");
}

// The base is built 1 by 1, so the byte array holds a single pixel whatever size is set here.
RenderTexture::RenderTexture(int w, int h, std::string n) : Texture(1, 1, std::move(n)) {
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

}  // namespace rezo
