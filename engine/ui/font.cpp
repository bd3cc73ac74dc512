/*
 * Opens the interface fonts through FreeType and answers two kinds of question: measurements in
 * ems for layout, and pixel coverage for drawing. Get keeps one Font per weight, and each Font
 * owns one FreeType face. Metrics and Render both load into that face's single glyph slot, so each
 * copies out what it needs before returning. The UTF-8 functions at the end convert between byte
 * strings and the code points that the glyph calls take.
 */
#include "engine/ui/font.h"

#include "engine/content/content_error.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

namespace rezo {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Started on the first call and shared by every face. If FreeType fails to start this stays null,
// which the Font constructor turns into a ContentError.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        FT_Init_FreeType(&lib);
        return lib;
    }();
    return library;
}

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    float unitsPerEm = 2048;
    // The size last set on the face. Zero means none yet, and since Render clamps to at least 1,
    // its first call always sets one.
    int pixelSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font& Font::Get(Weight weight) {
    static std::map<Weight, std::unique_ptr<Font>> fonts;
    auto it = fonts.find(weight);
    if (it != fonts.end()) return *it->second;
    const std::string path =
        std::string(kFontDir) + (weight == Weight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    // The font is built before it is stored, so if the constructor throws, the map stays unchanged
    // and the next call tries again.
    auto font = std::unique_ptr<Font>(new Font(path));
    return *fonts.emplace(weight, std::move(font)).first->second;
}

Font::Font(std::string path) : face_(std::make_unique<Face>()), path_(std::move(path)) {
    if (!Library() || FT_New_Face(Library(), path_.c_str(), 0, &face_->face) != 0) {
        // face_ is already built when this throws, so its destructor runs; the null keeps it from
        // releasing a face that was never opened.
        face_->face = nullptr;
        throw ContentError(path_, "", "cannot open the interface font (install fonts-dejavu-core)");
    }
    FT_Face f = face_->face;
    face_->unitsPerEm = static_cast<float>(f->units_per_EM);
    ascender_ = static_cast<float>(f->ascender) / face_->unitsPerEm;
    descender_ = static_cast<float>(f->descender) / face_->unitsPerEm;
    lineHeight_ = static_cast<float>(f->height) / face_->unitsPerEm;
}

// Defined here because the header only declares Face, and unique_ptr needs the full type to delete
// it.
Font::~Font() = default;

GlyphMetrics Font::Metrics(char32_t character) {
    for (const auto& [c, m] : cache_) {
        if (c == character) return m;
    }
    GlyphMetrics m;
    FT_Face f = face_->face;
    const FT_UInt index = FT_Get_Char_Index(f, character);
    // NO_SCALE gives the outline in font units, so dividing by the em size yields fractions: an
    // advance of 1024 in an em of 2048 is 0.5.
    if (FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        const float u = face_->unitsPerEm;
        m.advance = static_cast<float>(f->glyph->metrics.horiAdvance) / u;
        m.xMin = static_cast<float>(f->glyph->metrics.horiBearingX) / u;
        m.yMax = static_cast<float>(f->glyph->metrics.horiBearingY) / u;
        m.xMax = m.xMin + static_cast<float>(f->glyph->metrics.width) / u;
        m.yMin = m.yMax - static_cast<float>(f->glyph->metrics.height) / u;
        m.empty = f->glyph->metrics.width == 0 || f->glyph->metrics.height == 0;
    }
    // A glyph that failed to load is cached too, with zero advance and marked empty, so it is not
    // tried again.
    cache_.emplace_back(character, m);
    return m;
}

float Font::Kerning(char32_t left, char32_t right) {
    FT_Face f = face_->face;
    if (!FT_HAS_KERNING(f)) return 0;
    FT_Vector k{0, 0};
    // Also in font units; a negative result draws the pair closer together.
    FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_UNSCALED, &k);
    return static_cast<float>(k.x) / face_->unitsPerEm;
}

GlyphBitmap Font::Render(char32_t character, int pixelSize) {
    GlyphBitmap out;
    FT_Face f = face_->face;
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (face_->pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
        face_->pixelSize = pixelSize;
    }
    const FT_UInt index = FT_Get_Char_Index(f, character);
    // Unhinted, so the picture matches the outline the layout measured.
    if (FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return out;
    const FT_Bitmap& b = f->glyph->bitmap;
    out.width = static_cast<int>(b.width);
    out.height = static_cast<int>(b.rows);
    out.left = f->glyph->bitmap_left;
    out.top = f->glyph->bitmap_top;
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Pitch is the distance in bytes between rows and may exceed the width, so rows are copied
        // one by one to leave the padding out.
        const unsigned char* row = b.buffer + static_cast<long>(y) * b.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<long>(y) * out.width);
    }
    return out;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        // The top bits of the lead byte tell how many bytes follow, and its low bits start the
        // code point. C3 A9 has one byte to follow: 3 shifted left by six, joined with 0x29, gives
        // U+00E9.
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t cp = c;
        if (c < 0x80) {
            extra = 0;
        } else if ((c >> 5) == 0x6) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last byte of the sequence must lie inside the text, so a string cut off in
        // mid-character is not read past its end.
        bool ok = i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Skips only the lead byte, so the bytes after it are decoded on their own: C3 41 gives
        // U+FFFD and then "A".
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Splits the code point into groups of 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace rezo
