#pragma once
// UiAtlas: one RGBA picture that holds everything the interface draws from: rendered glyphs,
// rasterised sprites and a white texel for plain shapes, packed in shelves. The drawing backend
// uploads it when it changes; a full atlas starts over (and the interface re-lays its meshes).

#include "engine/ui/font.h"
#include "engine/render/sprite.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <tuple>
#include <utility>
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

// Bytes that start as zero without being written: fresh pages from calloc, so the parts of the
// atlas nothing ever draws into cost no memory.
struct ZeroedBytes {
    using value_type = uint8_t;
    template <class U>
    struct rebind {
        using other = ZeroedBytes;
    };
    uint8_t* allocate(size_t n) {
        if (void* p = std::calloc(n, 1)) return static_cast<uint8_t*>(p);
        throw std::bad_alloc();
    }
    void deallocate(uint8_t* p, size_t) { std::free(p); }
    // Value-initialising a byte is a no-op: calloc has zeroed it.
    void construct(uint8_t*) {}
    template <class... A>
    void construct(uint8_t* p, A&&... a) {
        ::new (static_cast<void*>(p)) uint8_t(std::forward<A>(a)...);
    }
    bool operator==(const ZeroedBytes&) const { return true; }
};

// The interface's one picture of glyphs, sprites and a white texel.
class UiAtlas {
public:
    using Pixels = std::vector<uint8_t, ZeroedBytes>;

    static constexpr int kSize = 2048;

    UiAtlas();

    const Pixels& pixels() const { return pixels_; }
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
    // True when every texel of the rectangle from (x0, y0) to (x1, y1), inclusive and clamped to
    // the atlas, is opaque white: a triangle that reads only those looks the same unsampled.
    bool OpaqueWhite(int x0, int y0, int x1, int y1) const;
    const AtlasGlyph& Glyph(Font& font, Font::Weight weight, char32_t character, int pixelSize);
    const AtlasRegion& SpriteRegion(const SpriteRef& sprite);

private:
    bool Pack(int width, int height, int& x, int& y);
    void Reset();
    void Blit(int x, int y, int width, int height, const uint8_t* rgba);

    Pixels pixels_;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int changedFirst_ = 0, changedEnd_ = kSize;
    Vec2 whiteUv_{0, 0};
    std::map<std::tuple<int, char32_t, int>, AtlasGlyph> glyphs_;
    std::map<const Sprite*, std::pair<SpriteRef, AtlasRegion>> sprites_;
    // Answers of OpaqueWhite for the pixels of `whiteVersion_`: the interface asks the same few
    // rectangles every frame.
    mutable std::map<std::tuple<int, int, int, int>, bool> white_;
    mutable uint64_t whiteVersion_ = 0;
};

}  // namespace rezo
