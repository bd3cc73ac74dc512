/*
 * Lays out a label and turns it into textured quads. The label's public fields can change at any
 * time without notice, so EnsureLayout compares a snapshot of them with the one last laid out and
 * redoes the layout only on a difference. A changed colour or character limit needs just a pass
 * over the finished characters. Layout itself writes only to the objects it is given, which lets
 * preferredWidth measure without touching the cached result. PopulateMesh reads that result,
 * including any corners edited since.
 */
#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {

// Sideways shift per unit of height above the baseline: a point 10 units up moves 2 to the right.
constexpr float kItalicSlant = 0.2f;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0; }

bool IsWordCharacter(char32_t c) {
    if (c >= U'0' && c <= U'9') return true;
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
    if (c == U'\'' || c == U'-' || c == U'_') return true;
    // The range 0x2000 to 0x206F is Unicode's general punctuation, so an em dash or a curly quote
    // ends a word, while accented letters stay in it.
    return c > 0x7F && c != 0xA0 && !(c >= 0x2000 && c <= 0x206F);  // letters beyond ASCII
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

// Takes in what can move a glyph. The colour and the visible-character limit are left out on
// purpose, so that fades and letter-by-letter reveals do not force a new layout. Without a
// RectTransform the rectangle stays empty, which also turns wrapping off.
Text::Settings Text::Current() const {
    Settings s;
    s.text = text;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.wrap = wrap;
    s.richText = richText;
    s.bold = bold;
    s.italic = italic;
    s.lineSpacing = lineSpacing;
    if (const RectTransform* r = gameObject().GetComponent<RectTransform>()) {
        s.rectMin = r->rectMin();
        s.rectMax = r->rectMax();
    }
    return s;
}

// The order matters: info_ must be reset first because Layout only ever raises its width, and
// Layout must fill tagColors_ before UpdateColors reads them.
void Text::ForceMeshUpdate() {
    laidOut_ = Current();
    info_ = {};
    Layout(info_, laidOut_, laidOut_.wrap, &tagColors_);
    hasLayout_ = true;
    visibleLimit_ = -1;
    UpdateVisibility();
    UpdateColors();
}

void Text::EnsureLayout() {
    if (!hasLayout_ || !(Current() == laidOut_)) {
        ForceMeshUpdate();
        return;
    }
    // These two refreshes leave the corners alone, so edits to them survive a change of colour or
    // limit. Colour edits are overwritten by UpdateColors.
    if (visibleLimit_ != maxVisibleCharacters) UpdateVisibility();
    if (!(laidOutColor_ == color)) UpdateColors();
}

// The reference stays valid as long as the label, but a later layout replaces the vectors inside
// it, so do not hold on to their elements across calls.
TextInfo& Text::textInfo() {
    EnsureLayout();
    return info_;
}

// Measures from scratch on each call, with wrapping off so that only line breaks in the text split
// it.
float Text::preferredWidth() {
    TextInfo unwrapped;
    Layout(unwrapped, Current(), false, nullptr);
    return unwrapped.width;
}

void Text::UpdateVisibility() {
    visibleLimit_ = maxVisibleCharacters;
    for (CharacterInfo& c : info_.characterInfo)
        c.visible = !IsSpace(c.character) && c.index < maxVisibleCharacters;
}

void Text::UpdateColors() {
    laidOutColor_ = color;
    for (size_t i = 0; i < info_.characterInfo.size(); ++i) {
        const std::optional<Color>& tag = i < tagColors_.size() ? tagColors_[i] : std::nullopt;
        // A tag's colour replaces the label's, but its alpha is multiplied by the label's so that
        // tagged text fades along: 0.5 in a label at 0.5 draws at 0.25.
        const Color c = tag ? WithAlpha(*tag, color.a) : color;
        info_.characterInfo[i].colors = {c, c, c, c};
    }
}

// Works in stages that build on each other: measure the characters, split them into lines, stack
// the lines down from y = 0, move the block into the rectangle, then collect words. Pass a fresh
// info, as its width is only ever raised.
void Text::Layout(TextInfo& info, const Settings& s, bool wrapLines,
                  std::vector<std::optional<Color>>* tagColors) const {
    const std::vector<StyledChar> chars = ParseRichText(s.text, s.richText);
    Font& regular = Font::Get(Font::Weight::Regular);
    Font& heavy = Font::Get(Font::Weight::Bold);
    const float limit = s.rectMax.x - s.rectMin.x;
    const bool wrapping = wrapLines && limit > 0;

    const size_t n = chars.size();
    info.characterInfo.resize(n);
    if (tagColors) tagColors->assign(n, std::nullopt);
    for (size_t i = 0; i < n; ++i) {
        const StyledChar& sc = chars[i];
        CharacterInfo& c = info.characterInfo[i];
        c.index = static_cast<int>(i);
        c.character = sc.character;
        c.size = sc.size.value_or(s.fontSize) * sc.sizeScale;
        c.bold = s.bold || sc.bold;
        c.italic = s.italic || sc.italic;
        c.underline = sc.underline;
        if (tagColors) (*tagColors)[i] = sc.color;
        Font& font = c.bold ? heavy : regular;
        // A line break keeps its place in the array, so indices match the parsed text, but has no
        // width and no glyph.
        if (sc.character == U'\n' || sc.character == U'\r') {
            c.advance = 0;
            continue;
        }
        // A tab is measured as a space and takes four times its advance.
        const GlyphMetrics m = font.Metrics(sc.character == U'\t' ? U' ' : sc.character);
        c.advance = m.advance * c.size * (sc.character == U'\t' ? 4.0f : 1.0f);
        // Kerning goes into the previous character's advance, so the line breaking and placement
        // below need no special case. Pairs of different weight are skipped because they come from
        // different fonts.
        if (i > 0 && chars[i - 1].bold == sc.bold && !IsSpace(chars[i - 1].character)) {
            info.characterInfo[i - 1].advance +=
                font.Kerning(chars[i - 1].character, sc.character) * info.characterInfo[i - 1].size;
        }
        c.glyphBounds = Vec4(m.xMin, m.yMin, m.xMax, m.yMax);
        c.hasGlyph = !m.empty;
    }

    // Lines: greedy, breaking after the last space that fits, or inside a word too long for a line.
    struct Range {
        size_t first, end;
    };
    std::vector<Range> lines;
    // Empty text produces no lines at all. Otherwise the loop ends through the break below.
    for (size_t start = 0; n > 0;) {
        float x = 0;
        size_t lastSpace = SIZE_MAX, end = n, next = n;
        bool forced = false;
        for (size_t i = start; i < n; ++i) {
            const CharacterInfo& c = info.characterInfo[i];
            if (c.character == U'\n') {
                end = next = i + 1;
                forced = true;
                break;
            }
            // Spaces may hang over the limit. Requiring i > start puts at least one character on
            // each line, without which a very narrow rectangle would loop forever. The small
            // tolerance absorbs rounding in the summed advances.
            if (wrapping && !IsSpace(c.character) && x + c.advance > limit + 1e-3f && i > start) {
                // The space stays at the end of its line. With limit 4 and advances of 1, "ab cd"
                // overflows at d; the last space is at 2, so the line is 0 to 2 and the next
                // starts at c.
                end = next = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
                break;
            }
            if (IsSpace(c.character)) lastSpace = i;
            x += c.advance;
        }
        lines.push_back({start, end});
        if (next >= n) {
            if (forced) lines.push_back({n, n});  // a text ending in a line break has an empty last line
            break;
        }
        start = next;
    }

    const float baseSize = s.fontSize;
    float y = 0;
    info.lineInfo.clear();
    for (size_t li = 0; li < lines.size(); ++li) {
        const Range& r = lines[li];
        LineInfo line;
        line.firstCharacterIndex = static_cast<int>(r.first);
        line.lastCharacterIndex = static_cast<int>(r.end) - 1;
        line.characterCount = static_cast<int>(r.end - r.first);
        float maxSize = 0;
        float width = 0, x = 0;
        for (size_t i = r.first; i < r.end; ++i) {
            const CharacterInfo& c = info.characterInfo[i];
            if (c.character != U'\n') maxSize = std::max(maxSize, c.size);
            x += c.advance;
            // Updated only at characters that are not spaces, so trailing spaces do not shift
            // centred or right-aligned lines.
            if (!IsSpace(c.character)) width = x;
        }
        // A line with nothing but its break, or the empty last line, takes its height from the
        // label's own size.
        if (maxSize <= 0) maxSize = baseSize;
        line.width = width;
        // The regular font's metrics serve bold text too, so changing weight does not move lines.
        line.lineHeight = maxSize * regular.lineHeight() * s.lineSpacing;
        line.ascender = y;
        line.baseline = y - maxSize * regular.ascender();
        line.descender = line.baseline + maxSize * regular.descender();
        y -= line.lineHeight;
        info.width = std::max(info.width, width);
        info.lineInfo.push_back(line);
    }
    info.height = -y;

    // Place the block in the rectangle.
    const int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    // Alignments are listed three to a row, so Center (4) is column 1, row 1. For the middle row,
    // a rectangle from 0 to 100 and a height of 40 give a top of 70, and the text fills 70 down to
    // 30.
    const float top = row == 0   ? s.rectMax.y
                      : row == 1 ? (s.rectMin.y + s.rectMax.y + info.height) * 0.5f
                                 : s.rectMin.y + info.height;
    for (size_t li = 0; li < info.lineInfo.size(); ++li) {
        LineInfo& line = info.lineInfo[li];
        line.ascender += top;
        line.baseline += top;
        line.descender += top;
        float x = column == 0   ? s.rectMin.x
                  : column == 1 ? (s.rectMin.x + s.rectMax.x - line.width) * 0.5f
                                : s.rectMax.x - line.width;
        // For the empty last line the last index is one below the first, so nothing is placed.
        for (int i = line.firstCharacterIndex; i <= line.lastCharacterIndex; ++i) {
            CharacterInfo& c = info.characterInfo[static_cast<size_t>(i)];
            c.lineIndex = static_cast<int>(li);
            c.origin = Vec2(x, line.baseline);
            const Vec4 b = c.glyphBounds * c.size;
            Vec2 lo(x + b.x, line.baseline + b.y), hi(x + b.z, line.baseline + b.w);
            // Characters without an outline, such as spaces, still get a box as wide as their
            // advance, so every character has usable corners.
            if (!c.hasGlyph) {
                lo = Vec2(x, line.baseline + regular.descender() * c.size);
                hi = Vec2(x + c.advance, line.baseline + regular.ascender() * c.size);
            }
            // Measured from the baseline, so parts below it lean left while the top leans right.
            const float slantLo = c.italic ? (lo.y - line.baseline) * kItalicSlant : 0.0f;
            const float slantHi = c.italic ? (hi.y - line.baseline) * kItalicSlant : 0.0f;
            c.corners = {Vec2(lo.x + slantLo, lo.y), Vec2(lo.x + slantHi, hi.y), Vec2(hi.x + slantHi, hi.y),
                         Vec2(hi.x + slantLo, lo.y)};
            x += c.advance;
        }
    }

    // Words: runs of letters, digits, apostrophes, hyphens and underscores.
    info.wordInfo.clear();
    for (size_t i = 0; i < n;) {
        if (!IsWordCharacter(info.characterInfo[i].character)) {
            ++i;
            continue;
        }
        WordInfo w;
        w.firstCharacterIndex = static_cast<int>(i);
        std::u32string word;
        // Runs over the whole text rather than line by line, so a word broken by wrapping remains
        // one entry.
        while (i < n && IsWordCharacter(info.characterInfo[i].character))
            word.push_back(info.characterInfo[i++].character);
        w.lastCharacterIndex = static_cast<int>(i) - 1;
        w.characterCount = static_cast<int>(word.size());
        w.text = EncodeUtf8(word);
        info.wordInfo.push_back(std::move(w));
    }
    info.characterCount = static_cast<int>(n);
    info.wordCount = static_cast<int>(info.wordInfo.size());
    info.lineCount = static_cast<int>(info.lineInfo.size());
}

void Text::PopulateMesh(UiMesh& mesh, UiAtlas& atlas, float pixelsPerUnit) {
    EnsureLayout();
    Font& regular = Font::Get(Font::Weight::Regular);
    Font& heavy = Font::Get(Font::Weight::Bold);
    for (const CharacterInfo& c : info_.characterInfo) {
        if (c.index >= maxVisibleCharacters) continue;
        // Drawn before the visible test because spaces count as not visible yet need their
        // underline; the index test above still applies the limit. It is placed from origin, so
        // edited corners do not move it.
        if (c.underline && c.character != U'\n') {
            // At least one device pixel thick: size 10 gives 0.6 units, raised to 1 at one pixel
            // per unit.
            const float thickness = std::max(c.size * 0.06f, 1.0f / pixelsPerUnit);
            const Vec2 lo(c.origin.x, c.origin.y - c.size * 0.14f);
            mesh.AddQuad(lo, lo + Vec2(c.advance, thickness), atlas.whiteUv(), atlas.whiteUv(), c.colors[0]);
        }
        if (!c.visible || !c.hasGlyph) continue;
        // Rasterized at the size on screen, rounded to whole pixels and never below 1.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(c.size * pixelsPerUnit)));
        const AtlasGlyph& g =
            atlas.Glyph(c.bold ? heavy : regular, c.bold ? Font::Weight::Bold : Font::Weight::Regular,
                        c.character, pixelSize);
        // Also guards the divisions by width and height below.
        if (g.region.width <= 0 || g.region.height <= 0) continue;
        // The bitmap's sub-rectangle that covers the outline bounds the corners were laid out from.
        const float ps = static_cast<float>(pixelSize);
        const float w = static_cast<float>(g.region.width), h = static_cast<float>(g.region.height);
        const Vec2 uvSize = g.region.uvMax - g.region.uvMin;
        // Outline bounds in ems times ps are pixels from the pen; minus the bitmap's left they are
        // pixels into the bitmap. A bound of 0.1 at 40 pixels is 4; with left 3 and width 20 that
        // gives u = 0.05.
        const float u0 = (c.glyphBounds.x * ps - static_cast<float>(g.left)) / w;
        const float u1 = (c.glyphBounds.z * ps - static_cast<float>(g.left)) / w;
        // The top less the height is the bitmap's bottom edge relative to the baseline, so v grows
        // upwards.
        const float v0 = (c.glyphBounds.y * ps - static_cast<float>(g.top - g.region.height)) / h;
        const float v1 = (c.glyphBounds.w * ps - static_cast<float>(g.top - g.region.height)) / h;
        const Vec2 a = g.region.uvMin + uvSize * Vec2(u0, v0), b = g.region.uvMin + uvSize * Vec2(u1, v1);
        const Vec2 corners[4] = {c.corners[0], c.corners[1], c.corners[2], c.corners[3]};
        // Same order as the corners: bottom-left, top-left, top-right, bottom-right. The slant is
        // only in the corners, so italics shear the upright bitmap.
        const Vec2 uvs[4] = {a, {a.x, b.y}, b, {b.x, a.y}};
        const Color colors[4] = {c.colors[0], c.colors[1], c.colors[2], c.colors[3]};
        mesh.AddQuad(corners, uvs, colors);
    }
}

}  // namespace rezo
