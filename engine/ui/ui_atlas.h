#pragma once
// UiAtlas: one RGBA picture that holds everything the interface draws from: rendered glyphs,
// rasterised sprites and a white texel for plain shapes, packed in shelves. The drawing backend
// uploads it when it changes; a full atlas starts over (and the interface re-lays its meshes).

#include "engine/ui/font.h"
#include "engine/ui/sprite.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace rezo {

// A packed picture: its texture coordinates (0..1, v up) and its pixel size.
struct AtlasRegion {
    Vec2 uvMin{0, 0}, uvMax{0, 0};
    int width = 0, height = 0;
};

// A glyph in the atlas, with where its bitmap sits about the pen point (pixels, y up).
struct AtlasGlyph {
    AtlasRegion region;
    int left = 0, top = 0;
    int pixelSize = 0;
};

// The interface's one picture of glyphs, sprites and a white texel.
class UiAtlas {
public:
    static constexpr int kSize = 2048;

    UiAtlas();

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    int size() const { return kSize; }
    // Grows with every change of the pixels, so the backend knows when to upload.
    uint64_t version() const { return version_; }
    // Grows when the atlas started over; meshes built before use stale coordinates.
    uint64_t generation() const { return generation_; }
    // The rows changed since the last call (an empty range when none), so that the backend
    // uploads only those.
    void TakeChangedRows(int& first, int& end);

    // Texture coordinates of a white texel, for plain fills.
    Vec2 whiteUv() const { return whiteUv_; }
    const AtlasGlyph& Glyph(Font& font, Font::Weight weight, char32_t character, int pixelSize);
    const AtlasRegion& SpriteRegion(const SpriteRef& sprite);

private:
    bool Pack(int width, int height, int& x, int& y);
    void Reset();
    void Blit(int x, int y, int width, int height, const uint8_t* rgba);

    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int changedFirst_ = 0, changedEnd_ = kSize;
    Vec2 whiteUv_{0, 0};
    std::map<std::tuple<int, char32_t, int>, AtlasGlyph> glyphs_;
    std::map<const Sprite*, std::pair<SpriteRef, AtlasRegion>> sprites_;
};

}  // namespace rezo
