// Frames drawn offscreen and checked by their pixels.
#include "tests/support/gl_driver.h"
#include "tests/support/test_world.h"

#include "engine/platform/screen.h"
#include "engine/math/vector_math.h"
#include "engine/app/window.h"
#include "engine/render/camera.h"
#include "engine/core/debug_lines.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scale.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/render/static_batching.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace rezo {
namespace {

constexpr int kW = 160, kH = 120;

using testing::KeepGlDriverLoaded;
// Pure blue, a channel the red and green materials leave dark, so strong blue at a pixel means no
// object covers it.
const Color kBackground{0, 0, 1, 1};

// An offscreen window, the scene renderer and a capture of each frame, over a test world with a
// camera at (0, 0, -5) looking along +z and a white sun from behind the camera.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        KeepGlDriverLoaded();
        std::string error;
        window_ = OpenWindow({"test", kW, kH, false}, error);
        ASSERT_TRUE(window_) << error;
        Screen::SetSize(kW, kH);
        // GL calls need a current context, so the device is made after the window.
        renderer_ = std::make_unique<SceneRenderer>(MakeGlRenderDevice());
        capture_ = std::make_unique<ScreenCapture>(renderer_->device());
        world_.runtime().AddSystem(window_.get());
        world_.runtime().AddSystem(renderer_.get());
        world_.runtime().AddSystem(capture_.get());
        // The settings are static and outlive a test, so each test starts from the defaults. Fog
        // and shadows go off so that neither changes the colours checked.
        RenderSettings::Reset();
        RenderSettings::Get().fog = false;
        RenderSettings::Get().shadowStrength = 0;

        GameObject& cam = world_.Create("Camera");
        cam.transform().SetPosition({0, 0, -5});
        camera_ = &cam.AddComponent<Camera>();
        camera_->backgroundColor = kBackground;
        GameObject& sun = world_.Create("Sun");
        sun.transform().SetRotation(LookRotation({0, 0, 1}));
        sun.AddComponent<Light>();
    }
    void TearDown() override {
        // The runtime was given plain pointers, so the systems are taken out here, in the reverse
        // of the order they went in, before the unique_ptrs that own them are destroyed.
        world_.runtime().RemoveSystem(capture_.get());
        world_.runtime().RemoveSystem(renderer_.get());
        // gtest runs TearDown even after a fatal failure in SetUp, when there may be no window.
        if (window_) world_.runtime().RemoveSystem(window_.get());
    }

    // Reads four bytes a pixel from rows kW wide, row 0 at the bottom: Pixel(2, 1) starts at byte
    // (1 * 160 + 2) * 4 = 648. The stored alpha is dropped for 1. x must lie in 0..159 and y in
    // 0..119, and a frame must have been captured.
    Color Pixel(int x, int y) const {
        const auto& p = capture_->pixels();
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        return {p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f, 1};
    }
    // Each object is named "Cube", so finding one by name is clear only while a test has a single
    // cube; with more, keep the returned reference.
    MeshRenderer& Cube(const Vec3& at, MaterialRef material) {
        GameObject& o = world_.Create("Cube");
        o.transform().SetPosition(at);
        return o.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), std::move(material));
    }

    // Members are destroyed last to first: the capture, then the renderer, both while the window
    // still exists, and the world after them all.
    testing::TestWorld world_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<ScreenCapture> capture_;
    Camera* camera_ = nullptr;
};

TEST_F(RenderFixture, LitRedCubeIsRedWhereItStandsAndBackgroundElsewhere) {
    Cube({0, 0, 0}, MakeMaterial("Rezo/Lit", Color::red));
    world_.Step();
    ASSERT_TRUE(capture_->hasFrame());
    const Color centre = Pixel(kW / 2, kH / 2);
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_LT(centre.g, 0.3f);
    EXPECT_LT(centre.b, 0.3f);
    const Color corner = Pixel(2, 2);
    EXPECT_LT(corner.r, 0.05f);
    EXPECT_GT(corner.b, 0.95f);
    // A cube moved right shows on the right: +x is to the right on screen.
    world_.scene().Find("Cube")->transform().SetPosition({1.5f, 0, 0});
    world_.Step();
    // The cube must now cover pixel (120, 60) and leave (40, 60) to the background; a mirrored
    // picture would swap the two.
    EXPECT_GT(Pixel(kW * 3 / 4, kH / 2).r, 0.5f);
    EXPECT_GT(Pixel(kW / 4, kH / 2).b, 0.95f);
}

// Solids skip their back faces: each shows its lit front to the camera, also when mirrored and
// when folded into a static batch.
struct SolidCase {
    const char* name;
    Mesh (*make)();
    // An odd number of negative axes mirrors the mesh and reverses its triangles' winding, so face
    // skipping has to allow for it or it hides the wrong side.
    Vec3 scale;
    bool batched = false;
};

class SolidFaceTest : public RenderFixture, public ::testing::WithParamInterface<SolidCase> {};

// The sun shines along +z, so the far wall of a solid faces away from it. Hiding the wrong faces
// would show that unlit wall or the background at the centre instead of bright red.
TEST_P(SolidFaceTest, ShowsItsLitFront) {
    GameObject& o = world_.Create("Solid");
    o.transform().SetLocalScale(GetParam().scale);
    o.AddComponent<MeshRenderer>(std::make_shared<Mesh>(GetParam().make()), MakeMaterial("Rezo/Lit", Color::red));
    if (GetParam().batched) {
        // A single renderer is enough to make a batch; without this check the case could pass on
        // the unbatched path.
        ASSERT_EQ(StaticBatching::Combine(o), 1);
    }
    world_.Step();
    ASSERT_TRUE(capture_->hasFrame());
    const Color centre = Pixel(kW / 2, kH / 2);
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_LT(centre.b, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(
    Solids, SolidFaceTest,
    ::testing::Values(SolidCase{"Box", [] { return Primitives::Box(); }, Vec3(1)},
                      SolidCase{"MirroredBox", [] { return Primitives::Box(); }, Vec3(-1, 1, 1)},
                      SolidCase{"BatchedBox", [] { return Primitives::Box(); }, Vec3(1), true},
                      SolidCase{"BatchedMirroredBox", [] { return Primitives::Box(); }, Vec3(-1, 1, 1), true},
                      SolidCase{"Sphere", [] { return Primitives::Sphere(); }, Vec3(1)},
                      SolidCase{"MirroredSphere", [] { return Primitives::Sphere(); }, Vec3(1, 1, -1)},
                      SolidCase{"Capsule", [] { return Primitives::Capsule(); }, Vec3(1)},
                      SolidCase{"Cylinder", [] { return Primitives::Cylinder(); }, Vec3(1)}),
    [](const ::testing::TestParamInfo<SolidCase>& info) { return std::string(info.param.name); });

// Dissolve levels: whole at 0, partly eaten with a glowing edge midway, gone at 1.
class DissolveTest : public RenderFixture, public ::testing::WithParamInterface<float> {};

TEST_P(DissolveTest, LevelEatsTheObjectDownToTheBackground) {
    auto material = MakeMaterial("Rezo/Dissolve", Color::green);
    material->SetFloat("_Level", GetParam());
    GameObject& panel = world_.Create("Panel");
    panel.transform().SetLocalScale({2.5f, 2.5f, 1});
    panel.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Quad()), material);
    world_.Step();
    int background = 0, total = 0;
    // Samples a 40 by 40 square about the centre, 1600 pixels, which the panel must fill
    // completely at level 0.
    for (int y = kH / 2 - 20; y < kH / 2 + 20; ++y) {
        for (int x = kW / 2 - 20; x < kW / 2 + 20; ++x) {
            const Color c = Pixel(x, y);
            background += (c.b > 0.95f && c.g < 0.05f) ? 1 : 0;
            ++total;
        }
    }
    const float shown = 1.0f - static_cast<float>(background) / static_cast<float>(total);
    // Exact comparison works at both ends, since 0/1600 and 1600/1600 carry no rounding. Between
    // them, 400 background pixels would give 0.75.
    if (GetParam() <= 0.0f)
        EXPECT_EQ(shown, 1.0f);
    else if (GetParam() >= 1.0f)
        EXPECT_EQ(shown, 0.0f);
    else
        EXPECT_TRUE(shown > 0.1f && shown < 0.9f) << shown;
}

INSTANTIATE_TEST_SUITE_P(Levels, DissolveTest, ::testing::Values(0.0f, 0.5f, 1.0f));

TEST_F(RenderFixture, PropertyBlocksMakeRenderersOfOneMaterialDiffer) {
    auto shared = MakeMaterial("Rezo/Unlit", Color::white);
    MeshRenderer& left = Cube({-1.2f, 0, 0}, shared);
    MeshRenderer& right = Cube({1.2f, 0, 0}, shared);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::red);
    left.SetPropertyBlock(block);
    // The block is reused after left was given it; left can stay red only if SetPropertyBlock kept
    // its own copy of the values.
    block.SetColor("_Color", Color::green);
    right.SetPropertyBlock(block);
    world_.Step();
    const Color l = Pixel(kW / 2 - 30, kH / 2), r = Pixel(kW / 2 + 30, kH / 2);
    EXPECT_GT(l.r, 0.9f);
    EXPECT_LT(l.g, 0.1f);
    EXPECT_GT(r.g, 0.9f);
    EXPECT_LT(r.r, 0.1f);
    EXPECT_EQ(shared->color(), Color::white);  // the material itself is untouched
}

TEST_F(RenderFixture, MaterialInstancesKeepOneRenderersChangesToItself) {
    auto shared = MakeMaterial("Rezo/Unlit", Color::white);
    MeshRenderer& left = Cube({-1.2f, 0, 0}, shared);
    Cube({1.2f, 0, 0}, shared);
    // material() gives this renderer an instance of its own in place of the shared one, which is
    // why sharedMaterial() differs afterwards and the right cube stays white.
    left.material()->SetColor(Color::red);
    world_.Step();
    EXPECT_LT(Pixel(kW / 2 - 30, kH / 2).g, 0.1f);
    EXPECT_GT(Pixel(kW / 2 + 30, kH / 2).g, 0.9f);
    EXPECT_NE(left.sharedMaterial(), shared);
}

TEST_F(RenderFixture, CameraIntoRenderTextureShowsOnAMaterial) {
    // A second camera films a red cube far away into a texture; a quad in front of the main
    // camera shows that texture.
    auto target = std::make_shared<RenderTexture>(64, 64);
    GameObject& film = world_.Create("FilmCamera");
    // Set 100 units to the side, so the red cube 3 units in front of this camera is not in the
    // main camera's view.
    film.transform().SetPosition({100, 0, -3});
    Camera& filmCamera = film.AddComponent<Camera>();
    filmCamera.targetTexture = target;
    filmCamera.backgroundColor = Color::green;
    Cube({100, 0, 0}, MakeMaterial("Rezo/Unlit", Color::red));
    auto screenMaterial = MakeMaterial("Rezo/Unlit", Color::white);
    screenMaterial->SetMainTexture(target);
    GameObject& screen = world_.Create("Screen");
    screen.transform().SetPosition({0, 0, 0});
    screen.transform().SetLocalScale({4, 4, 1});
    screen.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Quad()), screenMaterial);
    world_.Step();
    const Color centre = Pixel(kW / 2, kH / 2);
    EXPECT_GT(centre.r, 0.8f);
    EXPECT_LT(centre.g, 0.2f);
    // Pixel (110, 90) is still on the quad but outside the filmed cube; green here, not the main
    // camera's blue, shows that the colour comes from the texture.
    const Color edge = Pixel(kW / 2 + 30, kH / 2 + 30);
    EXPECT_GT(edge.g, 0.8f);  // the filming camera's background
}

TEST_F(RenderFixture, DebugLinesShowWhileOnAndAreClearedEveryFrame) {
    DebugLines::SetEnabled(true);
    DebugLines::Add({-3, 0, 0}, {3, 0, 0}, Color::yellow);
    // Looks at seven rows of the middle column, 57 to 63, since a thin line may be drawn a row off
    // the exact centre.
    auto yellowRows = [&] {
        int rows = 0;
        for (int y = kH / 2 - 3; y <= kH / 2 + 3; ++y) {
            const Color c = Pixel(kW / 2, y);
            rows += (c.r > 0.9f && c.g > 0.8f && c.b < 0.2f) ? 1 : 0;
        }
        return rows;
    };
    world_.Step();
    EXPECT_GE(yellowRows(), 1);
    // The step itself empties the list, so a line must be added anew for each frame it should show
    // in.
    EXPECT_TRUE(DebugLines::lines().empty());
    world_.Step();
    EXPECT_EQ(yellowRows(), 0);  // not drawn again
    // The switch is static and would otherwise stay on for later tests.
    DebugLines::SetEnabled(false);
}

// Below a render scale of 1 the screen's cameras draw into a smaller picture stretched over the
// whole screen: the scene stays where it was, the right way up and round, on the first camera's
// clear to the screen's edges; a second camera that only clears depth draws over the first.
class RenderScaleTest : public RenderFixture, public ::testing::WithParamInterface<float> {
protected:
    // The scale is static too, so it goes back to the maximum whichever value the case used.
    void TearDown() override {
        RenderScale::Set(RenderScale::kMaximum);
        RenderFixture::TearDown();
    }
};

TEST_P(RenderScaleTest, TheSceneFillsTheScreenWhereItWas) {
    RenderScale::Set(GetParam());
    Cube({1.5f, 0.8f, 0}, MakeMaterial("Rezo/Unlit", Color::red));
    GameObject& over = world_.Create("OverlayCamera");
    over.transform().SetPosition({0, 0, -5});
    Camera& overlay = over.AddComponent<Camera>();
    overlay.depth = 1;
    overlay.clearFlags = CameraClearFlags::Depth;
    // Layer 5 alone is bit 5, a mask of 32. The main camera takes the complement, so the green
    // cube can reach the screen only through the overlay.
    overlay.cullingMask = 1u << 5;
    MeshRenderer& green = Cube({-1.5f, 0, 0}, MakeMaterial("Rezo/Unlit", Color::green));
    green.gameObject().SetLayer(5);
    camera_->cullingMask = ~(1u << 5);
    world_.Step();
    world_.Step();
    ASSERT_TRUE(capture_->hasFrame());
    const Color red = Pixel(kW * 3 / 4, kH / 2 + 15);  // right of centre and above it
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.b, 0.1f);
    const Color greenPixel = Pixel(kW / 4, kH / 2);
    EXPECT_GT(greenPixel.g, 0.9f) << "the overlay camera's cube, over the first camera's picture";
    EXPECT_LT(greenPixel.r, 0.1f);
    // Points by two opposite corners and the bottom edge, where a picture stretched too little
    // would leave a gap.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{kW - 2, kH - 2}, std::pair{kW / 2, 3}}) {
        const Color c = Pixel(x, y);
        EXPECT_GT(c.b, 0.95f) << x << "," << y << ": the clear colour to the screen's edges";
        EXPECT_LT(c.r + c.g, 0.1f) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RenderScaleTest, ::testing::Values(1.0f, 0.75f, 0.5f));

}  // namespace
}  // namespace rezo
