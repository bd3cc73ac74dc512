// Raw images: a texture of its own (a camera's render texture) shown in its place among the
// interface's elements, drawn offscreen and checked by its pixels.
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/gl_driver.h"

#include "engine/app/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/raw_image.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// Under and Over share the null texture but cannot be merged into one batch: the map lies between
// them, and merging would draw one of them on the wrong side of it.
TEST(RawImageDrawList, EachChangeOfTextureStartsABatchInDrawingOrder) {
    testing::UiWorld world;
    auto texture = Texture::Solid(Color::red);
    UiBuilder::CreateImage("Under", world.root(), Vec2(0.5f), Vec2(0), {100, 100});
    RawImage& map = UiBuilder::CreateElement("Map", world.root(), Vec2(0.5f), Vec2(0), {100, 100})
                        .gameObject()
                        .AddComponent<RawImage>();
    map.texture = texture;
    // Position, then size: u runs from 0.25 to 0.25 + 0.5 = 0.75.
    map.uvRect = {0.25f, 0, 0.5f, 1};
    UiBuilder::CreateImage("Over", world.root(), Vec2(0.5f), Vec2(0), {50, 50});
    const UiDrawList& list = UiSystem::Get().BuildDrawList();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].texture, nullptr);
    EXPECT_EQ(list.batches[1].texture, texture.get());
    EXPECT_EQ(list.batches[2].texture, nullptr);
    // Walks the batches to show that they follow one another without gap or overlap: starts at 0,
    // 6 and 12, ending at 18, the whole index list.
    uint32_t next = 0;
    for (const UiBatch& b : list.batches) {
        EXPECT_EQ(b.firstIndex, next);
        EXPECT_EQ(b.indexCount, 6u);
        next += b.indexCount;
    }
    EXPECT_EQ(next, list.indices.size());
    // The raw image samples the part of the texture its uv rectangle names.
    float uMin = 1, uMax = 0;
    // Indices 6 to 11 are the second batch, the map's, as the loop above has established.
    for (uint32_t i = 6; i < 12; ++i) {
        uMin = std::min(uMin, list.vertices[list.indices[i]].uv.x);
        uMax = std::max(uMax, list.vertices[list.indices[i]].uv.x);
    }
    EXPECT_FLOAT_EQ(uMin, 0.25f);
    EXPECT_FLOAT_EQ(uMax, 0.75f);
}

// A tenth of 1920 × 1080, so ten canvas units make one pixel in the drawing test below.
constexpr int kW = 192, kH = 108;

TEST(RawImageDrawing, ShowsWhatACameraDrewIntoItsTextureUnderTheElementsAfterIt) {
    testing::KeepGlDriverLoaded();
    testing::TestWorld world;
    std::string error;
    std::unique_ptr<Window> window = OpenWindow({"raw image test", kW, kH, false}, error);
    ASSERT_TRUE(window) << error;
    Screen::SetSize(kW, kH);
    // The device is made only after the window is open, because OpenGL calls need a current
    // context.
    SceneRenderer renderer(MakeGlRenderDevice());
    world.runtime().AddSystem(window.get());
    world.runtime().AddSystem(&renderer);
    RenderSettings::Reset();
    // Fog and shadows are turned off so that they cannot shift the colours checked below.
    RenderSettings::Get().fog = false;
    RenderSettings::Get().shadowStrength = 0;

    // The screen's camera sees nothing but blue; a second one films a red cube on green.
    GameObject& eye = world.Create("Camera");
    Camera& screenCamera = eye.AddComponent<Camera>();
    screenCamera.backgroundColor = Color::blue;
    // Shared by the camera that draws into it and the raw image that shows it. Its 64 × 64 pixels
    // are stretched over 96 × 108 on the screen.
    auto target = std::make_shared<RenderTexture>(64, 64);
    GameObject& film = world.Create("FilmCamera");
    // The film camera and the cube stand at x = 100, three units apart and away from the screen
    // camera's scene, so red can reach the screen only through the texture.
    film.transform().SetPosition({100, 0, -3});
    Camera& filmCamera = film.AddComponent<Camera>();
    filmCamera.targetTexture = target;
    filmCamera.backgroundColor = Color::green;
    GameObject& cube = world.Create("Cube");
    cube.transform().SetPosition({100, 0, 0});
    // An unlit material shows its red without any light in the scene.
    cube.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), MakeMaterial("Rezo/Unlit", Color::red));

    // The left half of the screen shows the film; a white square covers its top-left corner.
    Canvas& canvas = UiBuilder::CreateCanvas(world.scene(), "Canvas");
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    // Anchored to the left edge with its centre 480 in, it covers x 0 to 960 over the full height,
    // which is pixels 0 to 96 across.
    RawImage& map = UiBuilder::CreateElement("Map", root, Vec2(0, 0.5f), Vec2(480, 0), {960, 1080})
                        .gameObject()
                        .AddComponent<RawImage>();
    map.texture = target;
    // Covers the top left 200 × 200 units, or 20 × 20 pixels. It is created after the map, so it
    // must be drawn over it.
    UiBuilder::CreateImage("Over", root, Vec2(0, 1), Vec2(100, -100), {200, 200}, Color::white);
    ScreenCapture capture(renderer.device());
    world.runtime().AddSystem(&capture);  // after the interface, so it sees its drawing
    world.Step();
    auto pixel = [&](int x, int y) {
        // Four bytes a pixel, with row 0 at the bottom of the screen: kH - 3 is therefore near the
        // top, where the white square lies.
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        const auto& p = capture.pixels();
        return Color(p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f, 1);
    };
    ASSERT_TRUE(capture.hasFrame());
    // The four probes are (48, 54) on the cube, (48, 3) below it in the film, (144, 54) beside the
    // image and (3, 105) in the white square.
    const Color middle = pixel(kW / 4, kH / 2), film_edge = pixel(kW / 4, 3), right = pixel(3 * kW / 4, kH / 2),
                corner = pixel(3, kH - 3);
    EXPECT_GT(middle.r, 0.8f) << "the filmed cube";
    EXPECT_LT(middle.g, 0.2f);
    EXPECT_GT(film_edge.g, 0.8f) << "the film camera's background";
    EXPECT_GT(right.b, 0.8f) << "the screen camera's view beside the image";
    EXPECT_LT(right.g, 0.2f);
    // Pure green, blue or red would add up to 1, so a sum above 2.7 of 3 can only be near white.
    EXPECT_GT(corner.r + corner.g + corner.b, 2.7f) << "the element after the raw image draws over it";

    // The runtime holds plain pointers to these locals, which are destroyed before the world
    // declared above them, so they are taken out first.
    world.runtime().RemoveSystem(&capture);
    world.runtime().RemoveSystem(&renderer);
    world.runtime().RemoveSystem(window.get());
}

}  // namespace
}  // namespace rezo
