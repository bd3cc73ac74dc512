#pragma once
// Font: a typeface of the interface (DejaVu Sans, regular and bold, through FreeType). Layout
// uses the face's own unhinted metrics in fractions of the font size, so text lays out the same
// at any screen size; glyph pictures are rendered at the pixel size they are drawn at.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rezo {

// What a glyph measures, in fractions of the font size (1 = one em).
struct GlyphMetrics {
    float advance = 0;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // outline bounds about the pen point, y up
    bool empty = true;                             // no outline (a space)
};

// A glyph rendered to coverage pixels (rows from the top) at a pixel size.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // pixel offset of the bitmap's top-left corner from the pen point, y up
    std::vector<uint8_t> coverage;
};

// One typeface: metrics for layout, pictures for drawing.
class Font {
public:
    enum class Weight { Regular, Bold };

    // The interface's face of that weight, opened on first use; throws ContentError when the
    // font file is missing.
    static Font& Get(Weight weight);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    // Line metrics in ems: ascender above the baseline, descender below it (negative).
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }

    GlyphMetrics Metrics(char32_t character);
    float Kerning(char32_t left, char32_t right);
    GlyphBitmap Render(char32_t character, int pixelSize);

private:
    explicit Font(std::string path);
    struct Face;
    std::unique_ptr<Face> face_;
    std::string path_;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
    std::vector<std::pair<char32_t, GlyphMetrics>> cache_;
};

// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);

}  // namespace rezo
