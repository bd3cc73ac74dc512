// Frames drawn offscreen and checked by their pixels.
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/input/screen.h"
#include "engine/math/vector_math.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

constexpr int kW = 160, kH = 120;
const Color kBackground{0, 0, 1, 1};

// An offscreen window, the scene renderer and a capture of each frame, over a test world with a
// camera at (0, 0, -5) looking along +z and a white sun from behind the camera.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = OpenWindow({"test", kW, kH, false}, error);
        ASSERT_TRUE(window_) << error;
        Screen::SetSize(kW, kH);
        renderer_ = std::make_unique<SceneRenderer>(MakeGlRenderDevice());
        capture_ = std::make_unique<ScreenCapture>(renderer_->device());
        world_.runtime().AddSystem(window_.get());
        world_.runtime().AddSystem(renderer_.get());
        world_.runtime().AddSystem(capture_.get());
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
        world_.runtime().RemoveSystem(capture_.get());
        world_.runtime().RemoveSystem(renderer_.get());
        if (window_) world_.runtime().RemoveSystem(window_.get());
    }

    Color Pixel(int x, int y) const {
        const auto& p = capture_->pixels();
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        return {p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f, 1};
    }
    MeshRenderer& Cube(const Vec3& at, MaterialRef material) {
        GameObject& o = world_.Create("Cube");
        o.transform().SetPosition(at);
        return o.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), std::move(material));
    }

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
    EXPECT_GT(Pixel(kW * 3 / 4, kH / 2).r, 0.5f);
    EXPECT_GT(Pixel(kW / 4, kH / 2).b, 0.95f);
}

}  // namespace
}  // namespace rezo
