// Images: filled bars show the clamped part of themselves; sliced panels keep their borders.
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

#include "tests/engine/ui/ui_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace rezo {
namespace {

using testing::UiWorld;

// The area and horizontal extent of the draw list's triangles.
struct Coverage {
    // The extremes start inverted, so the first vertex measured replaces both. An empty draw list
    // leaves them inverted, with an area of 0.
    float area = 0, minX = 1e9f, maxX = -1e9f;
};

// Areas are summed triangle by triangle, so pixels covered twice count twice. The total equals a
// rectangle's area only when its triangles tile it without overlapping.
Coverage Measure(const UiDrawList& list) {
    Coverage c;
    // Written as i + 2 < size because the size is unsigned: size() - 2 would wrap round to a huge
    // number on an empty list.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vec2 a = list.vertices[list.indices[i]].position,
                   b = list.vertices[list.indices[i + 1]].position,
                   d = list.vertices[list.indices[i + 2]].position;
        // Half the cross product of two edges; the absolute value makes the winding order
        // irrelevant. For (0,0), (400,0), (400,40) it gives |400 * 40 - 400 * 0| / 2 = 8000, half
        // of a 400 × 40 bar.
        c.area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        // A triangle of zero area still widens the extent, since its corners are counted like the
        // others.
        for (Vec2 p : {a, b, d}) {
            c.minX = std::min(c.minX, p.x);
            c.maxX = std::max(c.maxX, p.x);
        }
    }
    return c;
}

struct FillCase {
    const char* label;
    Image::FillMethod method;
    int origin;
    float amount;
    // Given apart from the amount because the two differ once clamped: an amount of 1.5 shows 1,
    // and -0.5 shows 0.
    float shownArea;  // fraction of the full rectangle
};

class FilledImage : public ::testing::TestWithParam<FillCase> {};

// Measures area alone, so a fill starting from the wrong end would still pass here;
// FillsFromTheChosenEnd checks the position for horizontal fills.
TEST_P(FilledImage, ShowsTheClampedFraction) {
    UiWorld world;
    // Radial fills sweep angles, which match areas on a square.
    const Vec2 size = GetParam().method == Image::FillMethod::Radial360 ? Vec2(200, 200) : Vec2(400, 40);
    Image& bar = UiBuilder::CreateImage("Bar", world.root(), Vec2(0.5f), Vec2(0), size, Color::red);
    bar.type = Image::Type::Filled;
    bar.fillMethod = GetParam().method;
    // A plain int, because the fill method decides what it means: 0 is the left for a horizontal
    // fill, 1 the top for a vertical one.
    bar.fillOrigin = GetParam().origin;
    bar.fillAmount = GetParam().amount;
    world.Step();
    const Coverage c = Measure(UiSystem::Get().BuildDrawList());
    // The tolerance grows with the rectangle: 32 square pixels for the 400 × 40 bar, 80 for the
    // 200 × 200 square.
    EXPECT_NEAR(c.area, size.x * size.y * GetParam().shownArea, size.x * size.y * 0.002f);
    // Clamping belongs to drawing only; the field still holds 1.5 or -0.5 afterwards.
    EXPECT_FLOAT_EQ(bar.fillAmount, GetParam().amount) << "the amount is kept as set";
}

// Each label becomes part of a test's name, so it must be unique and hold only letters, digits and
// underscores. For the eighth, a 45° sweep from the middle of a side covers a right triangle of
// 100 × 100 / 2 = 5000, which is 0.125 of 200 × 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledImage,
    ::testing::Values(FillCase{"QuarterFromLeft", Image::FillMethod::Horizontal, 0, 0.25f, 0.25f},
                      FillCase{"OverFullShowsFull", Image::FillMethod::Horizontal, 0, 1.5f, 1.0f},
                      FillCase{"BelowEmptyShowsNothing", Image::FillMethod::Horizontal, 0, -0.5f, 0.0f},
                      FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, 0.6f, 0.6f},
                      FillCase{"RadialHalf", Image::FillMethod::Radial360, 0, 0.5f, 0.5f},
                      FillCase{"RadialEighth", Image::FillMethod::Radial360, 2, 0.125f, 0.125f},
                      FillCase{"RadialFull", Image::FillMethod::Radial360, 0, 1.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FilledImage, FillsFromTheChosenEnd) {
    UiWorld world;
    // Anchored to the left edge with its centre 200 in, the 400 wide bar spans x from 0 to 400, so
    // the extents below read directly as positions along it.
    Image& bar =
        UiBuilder::CreateImage("Bar", world.root(), Vec2(0, 0.5f), Vec2(200, 0), {400, 40}, Color::red);
    bar.type = Image::Type::Filled;
    // A quarter of 400 is 100: x from 0 to 100 when filled from the left, 300 to 400 from the
    // right.
    bar.fillAmount = 0.25f;
    world.Step();
    Coverage c = Measure(UiSystem::Get().BuildDrawList());
    EXPECT_FLOAT_EQ(c.minX, 0);
    EXPECT_FLOAT_EQ(c.maxX, 100);
    // No frame runs between this change and the next draw list: building the list reads the fill
    // fields as they are now.
    bar.fillOrigin = Image::Right;
    c = Measure(UiSystem::Get().BuildDrawList());
    EXPECT_FLOAT_EQ(c.minX, 300);
    EXPECT_FLOAT_EQ(c.maxX, 400);
}

TEST(SlicedImage, KeepsTheBorderAndCoversTheRectangle) {
    UiWorld world;
    // The type is not set here: given a rounded rectangle sprite, CreateImage picks Sliced itself,
    // as the first expectation confirms.
    Image& panel = UiBuilder::CreateImage("Panel", world.root(), Vec2(0.5f), Vec2(0), {600, 300},
                                          Color::white, Sprites::RoundedRect({48, 48}, 16));
    EXPECT_EQ(panel.type, Image::Type::Sliced);
    world.Step();
    const UiDrawList& list = UiSystem::Get().BuildDrawList();
    // Nine patches, each a quad of two triangles with six indices: 54 in all.
    EXPECT_EQ(list.indices.size(), 9u * 6);
    // With overlaps counted twice and gaps not at all, a total within 1 of 180000 shows that the
    // patches meet edge to edge.
    EXPECT_NEAR(Measure(list).area, 600 * 300, 1);
}

// Clear at every corner, a triangle would change no pixel: it is left out of the draw list.
struct FadeCase {
    const char* label;
    // Faint's 0.004 is about 1.02 of 255, roughly one step of an 8-bit channel, and still has to
    // be drawn.
    float alpha;
    // Expected from the cover alone; the mark's two triangles are added in the test.
    size_t triangles;
};

class FadedImage : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadedImage, IsDrawnOnlyWhileSomethingShows) {
    UiWorld world;
    UiBuilder::CreateImage("Cover", world.root(), Vec2(0.5f), Vec2(0), {1920, 1080}, Color(0, 0, 0, GetParam().alpha));
    // The mark shows that a clear cover is dropped by itself, without taking the rest of the list
    // with it.
    UiBuilder::CreateImage("Mark", world.root(), Vec2(0.5f), Vec2(0), {10, 10}, Color::red);
    world.Step();
    const UiDrawList& list = UiSystem::Get().BuildDrawList();
    EXPECT_EQ(list.indices.size() / 3, GetParam().triangles + 2) << "the mark is always drawn";
}

INSTANTIATE_TEST_SUITE_P(Cases, FadedImage,
                         ::testing::Values(FadeCase{"Clear", 0.0f, 0}, FadeCase{"Faint", 0.004f, 2},
                                           FadeCase{"Opaque", 1.0f, 2}),
                         [](const auto& info) { return std::string(info.param.label); });

// A triangle that reads only opaque white texels is drawn plain, in its vertex colours (the
// same pixels without sampling); anything showing a sprite's edge or a glyph samples the atlas.
struct PlainCase {
    const char* label;
    SpriteRef sprite;  // null: a plain fill
    bool sliced;
    size_t plain;  // triangles drawn without sampling; the rest sample
    size_t sampled;
};

class PlainTriangles : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainTriangles, OnlyWhereTheAtlasIsOpaqueWhite) {
    UiWorld world;
    // The tint is translucent on purpose: plain depends on the texels read, not on the image's own
    // colour or alpha.
    Image& image = UiBuilder::CreateImage("Panel", world.root(), Vec2(0.5f), Vec2(0), {400, 200},
                                          Color(0.2f, 0.4f, 0.8f, 0.7f), GetParam().sprite);
    if (GetParam().sliced) image.type = Image::Type::Sliced;
    world.Step();
    const UiDrawList& list = UiSystem::Get().BuildDrawList();
    size_t plain = 0, sampled = 0;
    // The conditional picks one of the two counters itself, so += adds to it directly. Three
    // indices make one triangle.
    for (const UiBatch& b : list.batches) (b.plain ? plain : sampled) += b.indexCount / 3;
    EXPECT_EQ(plain, GetParam().plain);
    EXPECT_EQ(sampled, GetParam().sampled);
}

// The sliced panel has 9 patches and so 18 triangles: the centre's 2 are plain and the 8 around it
// give 16 that sample. The circle is a single stretched quad that takes in its soft edge, so both
// its triangles sample.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainTriangles,
    ::testing::Values(PlainCase{"Fill", nullptr, false, 2, 0},
                      PlainCase{"SlicedPanelsCentre", Sprites::RoundedRect({120, 80}, 20), true, 2, 16},
                      PlainCase{"Circle", Sprites::Circle(64), false, 0, 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PlainTriangles, GlyphsAndRawImagesSample) {
    UiWorld world;
    UiBuilder::CreateText("Label", world.root(), Vec2(0.5f), Vec2(0), {400, 100}, "Hi", 40);
    RawImage& film = UiBuilder::CreateElement("Film", world.root(), Vec2(0.5f), Vec2(0), {100, 100})
                         .gameObject()
                         .AddComponent<RawImage>();
    // Solid white, yet it must still sample: the plain shortcut does not extend to a raw image's
    // own texture.
    film.texture = Texture::Solid(Color::white);
    world.Step();
    const UiDrawList& list = UiSystem::Get().BuildDrawList();
    // Fatal on a mismatch, because the loop below would pass without checking anything on an empty
    // list.
    ASSERT_EQ(list.batches.size(), 2u);
    for (const UiBatch& b : list.batches) EXPECT_FALSE(b.plain);
}

TEST(Sprite, ShapesRasteriseWithSoftEdges) {
    const SpriteRef circle = Sprites::Circle(32);
    const std::vector<uint8_t> px = circle->Rasterize(32, 32);
    // Four bytes a pixel, row by row, with alpha last: (16, 16) reads byte (16 * 32 + 16) * 4 + 3
    // = 2115.
    auto alpha = [&](int x, int y) { return px[(static_cast<size_t>(y) * 32 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(16, 16), 255);
    EXPECT_EQ(alpha(0, 0), 0);
    int partial = 0;
    // Each comparison adds 0 or 1, so this counts the partly covered pixels along one row through
    // the middle.
    for (int x = 0; x < 32; ++x) partial += alpha(x, 16) > 0 && alpha(x, 16) < 255;
    EXPECT_GE(partial, 2) << "antialiased at both edges";
    Sprite bars;
    bars.size = {64, 64};
    // Each rectangle is given by its centre and size, so the bars span x 16 to 28 and 36 to 48.
    // The sample at 32 falls midway in the gap, 4 from either bar.
    bars.shapes = {SpriteShapes::Rect({22, 32}, {12, 40}, 3), SpriteShapes::Rect({42, 32}, {12, 40}, 3)};
    const SpriteRef pause = std::make_shared<const Sprite>(bars);
    EXPECT_GT(pause->Sample({22, 32}).a, 0.99f);
    EXPECT_LT(pause->Sample({32, 32}).a, 0.01f) << "the gap between the bars";
}

}  // namespace
}  // namespace rezo
