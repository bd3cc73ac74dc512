/*
 * Packs glyph bitmaps and rasterised sprites into one square RGBA picture and remembers where each
 * went. A request looks in its cache first; on a miss it packs a place, copies the pixels there
 * and stores the texture coordinates. When no place is left the whole picture and both caches are
 * dropped and the generation grows, so regions and coordinates handed out earlier stop being
 * valid. Every copy bumps the version and widens the range of changed rows.
 */
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {

// An empty texel is left on each side of a picture, so bilinear sampling at its edge does not pick
// up a neighbour.
constexpr int kPadding = 1;
constexpr int kMaxSpriteSide = 256;

}  // namespace

UiAtlas::UiAtlas() { Reset(); }

// The range left behind is inverted (first kSize, end 0): it reads as empty, and the min and max
// in Blit turn it into the exact rows of the next copy.
void UiAtlas::TakeChangedRows(int& first, int& end) {
    first = changedFirst_;
    end = changedEnd_;
    changedFirst_ = kSize;
    changedEnd_ = 0;
}

void UiAtlas::Reset() {
    // The storage is replaced rather than cleared: the allocator's construct writes nothing, so
    // resizing a cleared vector would bring the old bytes back.
    pixels_ = Pixels();
    pixels_.resize(static_cast<size_t>(kSize) * kSize * 4);
    changedFirst_ = 0;
    changedEnd_ = kSize;
    glyphs_.clear();
    sprites_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    ++version_;
    int x, y;
    Pack(4, 4, x, y);
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    Blit(x, y, 4, 4, white.data());
    // The middle of the white block: packed at (1, 1), it gives 3/2048 on both axes, so filtering
    // there stays inside the block's four texels.
    whiteUv_ = Vec2((static_cast<float>(x) + 2.0f) / kSize, (static_cast<float>(y) + 2.0f) / kSize);
}

bool UiAtlas::OpaqueWhite(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, kSize - 1), x1 = std::clamp(x1, 0, kSize - 1);
    y0 = std::clamp(y0, 0, kSize - 1), y1 = std::clamp(y1, 0, kSize - 1);
    // Answers hold for one version of the pixels only; the size limit keeps the map from growing
    // while the pixels stay the same.
    if (whiteVersion_ != version_ || white_.size() > 4096) {
        white_.clear();
        whiteVersion_ = version_;
    }
    const auto key = std::make_tuple(x0, y0, x1, y1);
    if (auto it = white_.find(key); it != white_.end()) return it->second;
    bool white = true;
    for (int y = y0; white && y <= y1; ++y) {
        const uint8_t* row = pixels_.data() + (static_cast<size_t>(y) * kSize + static_cast<size_t>(x0)) * 4;
        for (int i = 0; i < (x1 - x0 + 1) * 4; ++i) {
            if (row[i] != 255) {
                white = false;
                break;
            }
        }
    }
    white_.emplace(key, white);
    return white;
}

bool UiAtlas::Pack(int width, int height, int& x, int& y) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > kSize || h > kSize) return false;
    // The current shelf is full to the right, so a new one opens above its tallest picture. A 4 by
    // 4 picture takes 6 by 6 with its padding: the first lands at (1, 1) and the next starts from
    // x = 6.
    if (shelfX_ + w > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > kSize) return false;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void UiAtlas::Blit(int x, int y, int width, int height, const uint8_t* rgba) {
    for (int row = 0; row < height; ++row) {
        std::copy(rgba + static_cast<size_t>(row) * width * 4,
                  rgba + static_cast<size_t>(row + 1) * width * 4,
                  pixels_.begin() + ((static_cast<long>(y) + row) * kSize + x) * 4);
    }
    // One range covers all copies since the last take, including any untouched rows between them.
    changedFirst_ = std::min(changedFirst_, y);
    changedEnd_ = std::max(changedEnd_, y + height);
    ++version_;
}

// The reference stays good only until the atlas starts over, which a later Glyph or SpriteRegion
// call can cause.
const AtlasGlyph& UiAtlas::Glyph(Font& font, Font::Weight weight, char32_t character, int pixelSize) {
    const auto key = std::make_tuple(static_cast<int>(weight), character, pixelSize);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphBitmap bitmap = font.Render(character, pixelSize);
    AtlasGlyph glyph;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.pixelSize = pixelSize;
    int x = 0, y = 0;
    // A character without a bitmap, such as a space, takes no room but is still cached with an
    // empty region.
    if (bitmap.width > 0 && bitmap.height > 0) {
        if (!Pack(bitmap.width, bitmap.height, x, y)) {
            Reset();
            Pack(bitmap.width, bitmap.height, x, y);
        }
        // White with the coverage as alpha; FreeType's rows run from the top, the atlas's from the bottom.
        std::vector<uint8_t> rgba(static_cast<size_t>(bitmap.width) * bitmap.height * 4, 255);
        for (int row = 0; row < bitmap.height; ++row) {
            for (int col = 0; col < bitmap.width; ++col) {
                rgba[(static_cast<size_t>(bitmap.height - 1 - row) * bitmap.width + col) * 4 + 3] =
                    bitmap.coverage[static_cast<size_t>(row) * bitmap.width + col];
            }
        }
        Blit(x, y, bitmap.width, bitmap.height, rgba.data());
    }
    glyph.region.width = bitmap.width;
    glyph.region.height = bitmap.height;
    glyph.region.uvMin = Vec2(static_cast<float>(x) / kSize, static_cast<float>(y) / kSize);
    glyph.region.uvMax =
        Vec2(static_cast<float>(x + bitmap.width) / kSize, static_cast<float>(y + bitmap.height) / kSize);
    return glyphs_.emplace(key, glyph).first->second;
}

const AtlasRegion& UiAtlas::SpriteRegion(const SpriteRef& sprite) {
    auto it = sprites_.find(sprite.get());
    if (it != sprites_.end()) return it->second.second;
    // Each side is clamped on its own: a 512 by 128 sprite is rasterised at 256 by 128. With
    // padding that is at most 258 texels a side, so packing again after Reset has room.
    const int w = std::clamp(static_cast<int>(std::lround(sprite->size.x)), 1, kMaxSpriteSide);
    const int h = std::clamp(static_cast<int>(std::lround(sprite->size.y)), 1, kMaxSpriteSide);
    int x = 0, y = 0;
    if (!Pack(w, h, x, y)) {
        Reset();
        Pack(w, h, x, y);
    }
    const std::vector<uint8_t> rgba = sprite->Rasterize(w, h);
    Blit(x, y, w, h, rgba.data());
    AtlasRegion region;
    region.width = w;
    region.height = h;
    region.uvMin = Vec2(static_cast<float>(x) / kSize, static_cast<float>(y) / kSize);
    region.uvMax = Vec2(static_cast<float>(x + w) / kSize, static_cast<float>(y + h) / kSize);
    // The sprite is held so its address is not reused by another while it is packed here.
    return sprites_.emplace(sprite.get(), std::make_pair(sprite, region)).first->second.second;
}

}  // namespace rezo
