#pragma once
// TextInfo: a label's text as laid out: every shown character (tags excluded) with its glyph's
// quad corners and colours in the label's space, the words and the lines. The corners may be
// edited (text effects move them); the edits are drawn until the label is laid out again.

#include "engine/math/types.h"

#include <array>
#include <string>
#include <vector>

namespace rezo {

// One shown character as laid out.
struct CharacterInfo {
    int index = 0;
    char32_t character = 0;
    // Drawn: not white space, and within the label's visible-character limit.
    bool visible = false;
    int lineIndex = 0;
    // Glyph quad corners: bottom-left, top-left, top-right, bottom-right (label space, y up).
    std::array<Vec2, 4> corners{};
    std::array<Color, 4> colors{};
    float size = 0;  // font size in canvas units
    bool bold = false, italic = false, underline = false;
    Vec2 origin{0, 0};  // pen point on the baseline
    float advance = 0;
    Vec4 glyphBounds{0, 0, 0, 0};  // outline bounds in ems (x min, y min, x max, y max)
    bool hasGlyph = false;         // has an outline to draw
};

// A run of word characters (letters, digits, apostrophes, hyphens, underscores).
struct WordInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = 0;
    int characterCount = 0;
    std::string text;
    const std::string& GetWord() const { return text; }
};

// One laid-out line: its characters and vertical metrics (label space).
struct LineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    int characterCount = 0;
    float width = 0;     // advance width, trailing spaces excluded
    float ascender = 0;  // y of the line's top
    float baseline = 0;
    float descender = 0;
    float lineHeight = 0;
};

// The whole layout of a label.
struct TextInfo {
    int characterCount = 0;
    int wordCount = 0;
    int lineCount = 0;
    std::vector<CharacterInfo> characterInfo;
    std::vector<WordInfo> wordInfo;
    std::vector<LineInfo> lineInfo;
    // The laid-out text's extent: the widest line and the lines' total height.
    float width = 0;
    float height = 0;
};

}  // namespace rezo
