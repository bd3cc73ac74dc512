#pragma once
// Text: a label drawn with the interface font: size (canvas units), alignment in its rectangle,
// word wrapping at the rectangle's width, colour, and rich-text markup (rich_text.h). After
// layout it tells its characters, words and lines (TextInfo), its rendered and preferred size,
// and shows only the first `maxVisibleCharacters` characters (for letter-by-letter reveals).
// Layout happens when something it depends on changed, or at once on ForceMeshUpdate.

#include "engine/ui/graphic.h"
#include "engine/ui/text_info.h"

#include <optional>
#include <string>
#include <vector>

namespace rezo {

// Where a label's lines sit in its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
public:
    static constexpr int kNoLimit = 1 << 30;

    std::string text;
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;
    bool richText = true;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1;
    int maxVisibleCharacters = kNoLimit;

    void SetText(std::string value) { text = std::move(value); }

    // Lays out now from the current settings; glyph edits made since are dropped.
    void ForceMeshUpdate();
    // The layout (made first if stale); the corners may be edited.
    TextInfo& textInfo();
    int characterCount() { return textInfo().characterCount; }

    // The laid-out text's width and height at the label's rectangle.
    float renderedWidth() { return textInfo().width; }
    float renderedHeight() { return textInfo().height; }
    // The width the text needs on one line per paragraph, and its height at the current width.
    float preferredWidth();
    float preferredHeight() { return textInfo().height; }

    void PopulateMesh(UiMesh& mesh, UiAtlas& atlas, float pixelsPerUnit) override;

private:
    struct Settings {
        std::string text;
        float fontSize = 0;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool wrap = true, richText = true, bold = false, italic = false;
        float lineSpacing = 1;
        Vec2 rectMin{0, 0}, rectMax{0, 0};
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    void EnsureLayout();
    void Layout(TextInfo& info, const Settings& s, bool wrapLines,
                std::vector<std::optional<Color>>* tagColors) const;
    void UpdateVisibility();
    void UpdateColors();

    TextInfo info_;
    Settings laidOut_;
    bool hasLayout_ = false;
    int visibleLimit_ = -1;
    Color laidOutColor_ = Color::white;
    std::vector<std::optional<Color>> tagColors_;
};

}  // namespace rezo
