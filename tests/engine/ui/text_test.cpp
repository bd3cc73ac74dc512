// Rich-text labels: what the markup shows, per-character, word and line information, the
// visible-character limit, sizes, and glyph edits reaching the drawing.
#include "engine/ui/text.h"

#include "tests/engine/ui/ui_test_support.h"

#include "engine/ui/font.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

using testing::UiWorld;

// Joins the characters the layout kept, spaces and line breaks included, so a test compares what a
// reader would see and not the markup that was set.
std::string Shown(const TextInfo& info) {
    std::u32string s;
    for (const CharacterInfo& c : info.characterInfo) s.push_back(c.character);
    return EncodeUtf8(s);
}

// The font size is fixed at 40, which the relative sizes and line heights below are worked out
// from. The label hangs under the world's canvas, so the reference must not be used after that
// world is gone.
Text& Label(UiWorld& world, const std::string& markup, Vec2 size = {1200, 400}) {
    return UiBuilder::CreateText("Label", world.root(), Vec2(0.5f), Vec2(0), size, markup, 40);
}

// The bold tag sits inside a word: it takes no index and does not split the word. Characters 0 to
// 4 are "BobHi" and bold starts at 5.
TEST(RichText, TagsAreNotCharactersAndWordsKeepTheirIndices) {
    UiWorld world;
    Text& label = Label(world, "BobHi<b>there</b>");
    label.ForceMeshUpdate();
    const TextInfo& info = label.textInfo();
    EXPECT_EQ(info.characterCount, 10);
    EXPECT_EQ(Shown(info), "BobHithere");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(info.characterInfo[i].bold, i >= 5) << i;
    ASSERT_EQ(info.wordCount, 1);
    EXPECT_EQ(info.wordInfo[0].firstCharacterIndex, 0);
    EXPECT_EQ(info.wordInfo[0].lastCharacterIndex, 9);
    EXPECT_EQ(info.wordInfo[0].GetWord(), "BobHithere");

    // No ForceMeshUpdate here: reading textInfo() after the change has to give the new layout by
    // itself.
    label.text = "Hi <b>there</b>, my friend";
    const TextInfo& words = label.textInfo();
    ASSERT_EQ(words.wordCount, 4);
    // First and last index of each word, both inclusive, counted without tags. In "Hi there, my
    // friend" the comma is 8 and the space 9, so "there" ends at 7 and "my" starts at 10.
    const std::pair<int, int> expected[] = {{0, 1}, {3, 7}, {10, 11}, {13, 18}};
    for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(words.wordInfo[w].firstCharacterIndex, expected[w].first) << w;
        EXPECT_EQ(words.wordInfo[w].lastCharacterIndex, expected[w].second) << w;
    }
    EXPECT_EQ(words.wordInfo[1].GetWord(), "there");
}

// The label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct Markup {
    const char* label;
    const char* text;
    const char* shown;
};

class RichTextMarkup : public ::testing::TestWithParam<Markup> {};

TEST_P(RichTextMarkup, ShowsTheRightCharacters) {
    UiWorld world;
    Text& label = Label(world, GetParam().text);
    EXPECT_EQ(Shown(label.textInfo()), GetParam().shown);
}

// A tag that can't be read stays in the text as typed. With the bad colour only the opening tag
// stays; its closing tag is still swallowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextMarkup,
    ::testing::Values(Markup{"UnknownTagShownRaw", "a<wave>b</wave>", "a<wave>b</wave>"},
                      Markup{"BadColourShownRaw", "<color=nope>x</color>", "<color=nope>x"},
                      Markup{"AllKnownTags",
                             "<b>a</b><i>b</i><u>c</u><color=#FF8800>d</color><size=50%>e</size>", "abcde"},
                      Markup{"ColourNameQuoted", "<color=\"red\">r</color>", "r"},
                      Markup{"LoneBrackets", "1 < 2 > 0", "1 < 2 > 0"},
                      Markup{"LineBreakTag", "a<br>b", "a\nb"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RichText, ColoursSizesAndItalicsReachTheCharacters) {
    UiWorld world;
    Text& label = Label(world, "<color=#FF0000>r</color>g<size=80>B</size><size=50%>s</size><i>I</i>I");
    label.color = Color(0, 0, 1, 0.5f);
    const TextInfo& info = label.textInfo();
    ASSERT_EQ(info.characterCount, 6);
    EXPECT_EQ(info.characterInfo[0].colors[0], Color(1, 0, 0, 0.5f))
        << "a tag's colour keeps the label's alpha";
    EXPECT_EQ(info.characterInfo[1].colors[0], Color(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(info.characterInfo[2].size, 80);
    // A percentage is taken of the label's own size: 50% of 40 is 20, while the plain 80 above is
    // absolute.
    EXPECT_FLOAT_EQ(info.characterInfo[3].size, 20);
    EXPECT_TRUE(info.characterInfo[4].italic);
    // The slanted glyph leans right at the top; the upright one does not.
    const auto& slanted = info.characterInfo[4].corners;
    const auto& upright = info.characterInfo[5].corners;
    EXPECT_GT(slanted[1].x - slanted[0].x, 1.0f);
    EXPECT_FLOAT_EQ(upright[1].x, upright[0].x);
    // Corner 0 is the bottom left and corner 1 the top left, so their y difference is the glyph's
    // height. At sizes 80 and 20 the B must be well over twice as tall as the s.
    EXPECT_GT(info.characterInfo[2].corners[1].y - info.characterInfo[2].corners[0].y,
              2 * (info.characterInfo[3].corners[1].y - info.characterInfo[3].corners[0].y));

    label.richText = false;  // a plain label shows its markup
    // All 69 characters of the string count now, brackets and tag names included.
    EXPECT_EQ(label.textInfo().characterCount, 69);
}

TEST(RichText, WrapsAtTheWidthAndAlignsLines) {
    UiWorld world;
    Text& label = Label(world, "one two three four", {190, 400});
    label.alignment = TextAlignment::Top;
    const TextInfo& info = label.textInfo();
    ASSERT_GE(info.lineCount, 2);
    EXPECT_EQ(info.lineInfo[0].firstCharacterIndex, 0);
    for (const LineInfo& line : info.lineInfo) EXPECT_LE(line.width, 190.0f);
    // Lines follow each other: each later line's characters are lower.
    EXPECT_LT(info.characterInfo[info.lineInfo[1].firstCharacterIndex].origin.y,
              info.characterInfo[0].origin.y);
    // Centred: equal room both sides of the first line.
    const LineInfo& first = info.lineInfo[0];
    const float left = info.characterInfo[first.firstCharacterIndex].origin.x + 95;
    EXPECT_NEAR(left * 2 + first.width, 190, 0.01);
    // The preferred width is that of the text on one line, so wrapping makes the rendered width
    // smaller. With wrapping off, below, the two agree.
    EXPECT_GT(label.preferredWidth(), label.renderedWidth());
    EXPECT_FLOAT_EQ(label.preferredHeight(), label.renderedHeight());
    EXPECT_NEAR(label.renderedHeight(), info.lineCount * 40 * Font::Get(Font::Weight::Regular).lineHeight(),
                0.01);

    label.wrap = false;
    EXPECT_EQ(label.textInfo().lineCount, 1);
    EXPECT_FLOAT_EQ(label.renderedWidth(), label.preferredWidth());
}

// The glyph quads of the draw list (4 vertices each) for one label alone on its canvas.
size_t GlyphQuads() { return UiSystem::Get().BuildDrawList().vertices.size() / 4; }

// Spaces count towards the limit but have no quad: "Hello there" is 11 characters and 10 quads,
// and a limit of 4 leaves "Hell".
TEST(RichText, TheVisibleCharacterLimitHidesTheRest) {
    UiWorld world;
    Text& label = Label(world, "Hello there");
    world.Step();
    EXPECT_EQ(GlyphQuads(), 10u) << "the space draws nothing";
    label.maxVisibleCharacters = 4;
    const TextInfo& info = label.textInfo();
    for (const CharacterInfo& c : info.characterInfo) EXPECT_EQ(c.visible, c.index < 4) << c.index;
    EXPECT_EQ(GlyphQuads(), 4u);
    label.maxVisibleCharacters = 0;
    EXPECT_EQ(GlyphQuads(), 0u);
    EXPECT_EQ(label.characterCount(), 11) << "the limit does not change the layout";
}

TEST(RichText, EditedCornersAreDrawnUntilTheNextLayout) {
    UiWorld world;
    Text& label = Label(world, "AB");
    world.Step();
    // A copy, so that later builds of the draw list can't change the value compared against.
    const Vec2 before = UiSystem::Get().BuildDrawList().vertices[0].position;
    // Taken by non-const reference: the edits go into the label's own layout, which the draw list
    // is built from without laying the text out again.
    TextInfo& info = label.textInfo();
    for (Vec2& corner : info.characterInfo[0].corners) corner.y += 30;
    const UiDrawList& moved = UiSystem::Get().BuildDrawList();
    // Vertices 0 to 3 belong to the A and 4 to 7 to the B. One canvas unit is one pixel in this
    // world, so a corner raised by 30 moves its vertex by 30.
    EXPECT_FLOAT_EQ(moved.vertices[0].position.y, before.y + 30);
    EXPECT_FLOAT_EQ(moved.vertices[4].position.y, UiSystem::Get().BuildDrawList().vertices[4].position.y);
    // A new layout recomputes the corners and drops the edit, so code that animates glyphs has to
    // apply its offsets again after each one.
    label.ForceMeshUpdate();
    EXPECT_FLOAT_EQ(UiSystem::Get().BuildDrawList().vertices[0].position.y, before.y);
}

}  // namespace
}  // namespace rezo
