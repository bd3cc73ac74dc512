#pragma once
// Texture: an RGBA image made in code (the game has no image files), or a render texture that a
// camera draws into. Shared between materials; edits bump a version for the backend's upload.

#include "engine/math/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rezo {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
    Texture(int width, int height, std::string name = "Texture");
    virtual ~Texture() = default;

    std::string name;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    // Smaller copies for a bilinear image seen from afar. One only ever seen magnified goes
    // without: the software rasteriser then samples it without working out a level per pixel.
    bool mipmaps = true;

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the bottom, 4 bytes a pixel.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    // Call after editing pixels.
    void Apply() { ++version_; }
    virtual bool isRenderTarget() const { return false; }

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // --- procedural images ---
    static std::shared_ptr<Texture> Solid(const Color& c);
    // Fills every pixel with shade(u, v), u and v in 0..1 at pixel centres.
    static std::shared_ptr<Texture> Generate(int width, int height,
                                             const std::function<Color(float, float)>& shade,
                                             std::string name = "Generated");
    static std::shared_ptr<Texture> Checker(int size, int cells, const Color& a, const Color& b);

protected:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint64_t version_ = 1;
};

// RenderTexture: a colour and depth target a camera draws into; materials can show it.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, std::string name = "RenderTexture");
    bool isRenderTarget() const override { return true; }
};

using TextureRef = std::shared_ptr<Texture>;
using RenderTextureRef = std::shared_ptr<RenderTexture>;

}  // namespace rezo
