// The scene renderer: with a backend that draws nothing (headless runs) it skips the cameras
// that draw into render textures, which no one sees there; and the order a camera's items reach
// the device: opaque things near to far, then the ground, with what lies on top of the ground
// before the floor beneath it; and a render texture is drawn once a game step however many
// pictures a window draws.
#include "tests/support/test_world.h"

#include "engine/platform/screen.h"
#include "engine/math/vector_math.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/static_batching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rezo {
namespace {

TEST(SceneRendererWithoutPixels, SkipsRenderTextureCameras) {
    testing::TestWorld world;
    SceneRenderer renderer(MakeNullRenderDevice());
    world.runtime().AddSystem(&renderer);
    RenderSettings::Reset();
    RenderSettings::Get().shadowStrength = 0;
    world.Create("Camera").AddComponent<Camera>();
    GameObject& film = world.Create("FilmCamera");
    film.AddComponent<Camera>().targetTexture = std::make_shared<RenderTexture>(32, 32);
    GameObject& cube = world.Create("Cube");
    cube.transform().SetPosition({0, 0, 5});
    cube.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), MakeMaterial("Rezo/Unlit", Color::red));
    world.Step();
    EXPECT_EQ(renderer.stats().cameras, 1);
    EXPECT_EQ(renderer.stats().drawCalls, 1) << "the cube, once, through the screen's camera";
    EXPECT_EQ(SceneRenderer::Active(), &renderer);
    world.runtime().RemoveSystem(&renderer);
}

// Notes the material of every item drawn, in order.
class RecordingDevice final : public RenderDevice {
public:
    explicit RecordingDevice(std::vector<std::string>& drawn) : drawn_(drawn) {}
    void BeginPass(const RenderTexture*, int, int, const Color*, bool) override {}
    void SetFrame(const FrameUniforms&) override {}
    void Draw(const DrawItem& item) override { drawn_.push_back(item.material->name); }
    void DrawLines(const std::vector<DebugLine>&) override {}
    void EndPass() override {}
    bool ReadPixels(int, int, std::vector<uint8_t>&) override { return false; }
    bool drawsPixels() const override { return false; }

private:
    std::vector<std::string>& drawn_;
};

TEST(SceneRendererOrder, ThingsOnTheGroundBeforeTheFloorUnderThem) {
    testing::TestWorld world;
    Screen::SetSize(320, 180);
    std::vector<std::string> drawn;
    SceneRenderer renderer(std::make_unique<RecordingDevice>(drawn));
    world.runtime().AddSystem(&renderer);
    RenderSettings::Reset();
    RenderSettings::Get().shadowStrength = 0;
    GameObject& cam = world.Create("Camera");
    cam.transform().SetPosition({0, 12, -8});
    cam.transform().SetRotation(Euler({55, 0, 0}));
    cam.AddComponent<Camera>();

    // One room batched as a floor's modules are: a floor, an inlay on it further off, a floor
    // block (a thick slab) and a second floor at the floor's height further off still, and a
    // crate standing on the floor.
    GameObject& room = world.Create("Room");
    auto part = [&](const char* material, const Vec3& at, const Vec3& size) {
        GameObject& o = GameObject::CreateChild(material, room.transform());
        o.transform().SetPosition(at);
        o.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box(size)),
                                     MakeMaterial("Rezo/Unlit", Color::white, material));
    };
    part("Floor", {0, -0.01f, -2}, {10, 0.02f, 10});
    part("Inlay", {0, 0.01f, 2}, {4, 0.02f, 4});
    part("FarFloor", {0, -0.01f, 9}, {10, 0.02f, 4});
    part("FloorBlock", {-8, -0.5f, 4}, {6, 1, 6});
    part("Crate", {2, 0.5f, 0}, {1, 1, 1});
    ASSERT_EQ(StaticBatching::Combine(room), 5);
    world.Step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Crate", "Inlay", "Floor", "FloorBlock", "FarFloor"}));
    world.runtime().RemoveSystem(&renderer);
}

}  // namespace
}  // namespace rezo

namespace rezo {
namespace {

// Counts the passes into render textures and onto the screen, as a drawing backend would get them.
class PassCountingDevice final : public RenderDevice {
public:
    int intoTextures = 0, ontoScreen = 0;
    void BeginPass(const RenderTexture* target, int, int, const Color*, bool) override {
        ++(target ? intoTextures : ontoScreen);
    }
    void SetFrame(const FrameUniforms&) override {}
    void Draw(const DrawItem&) override {}
    void DrawLines(const std::vector<DebugLine>&) override {}
    void EndPass() override {}
    bool ReadPixels(int, int, std::vector<uint8_t>&) override { return false; }
    bool drawsPixels() const override { return true; }
};

// A window draws pictures between the game's steps (60 a second over steps of 1/30 s): the screen
// is drawn every picture, a render texture once a step.
TEST(SceneRendererPictures, ARenderTextureIsDrawnOnceAGameStep) {
    testing::TestWorld world;
    Screen::SetSize(320, 180);
    auto device = std::make_unique<PassCountingDevice>();
    PassCountingDevice& passes = *device;
    SceneRenderer renderer(std::move(device));
    world.runtime().AddSystem(&renderer);
    world.runtime().SetDrawsInStep(false);
    world.Create("Camera").AddComponent<Camera>();
    Camera& film = world.Create("FilmCamera").AddComponent<Camera>();
    film.targetTexture = std::make_shared<RenderTexture>(32, 32);
    world.Step();
    world.runtime().DrawFrame();
    world.runtime().DrawFrame();
    EXPECT_EQ(passes.ontoScreen, 2);
    EXPECT_EQ(passes.intoTextures, 1) << "the second picture comes before the next step";
    world.Step();
    world.runtime().DrawFrame();
    EXPECT_EQ(passes.intoTextures, 2);
    // A new texture is drawn at once, step or not.
    film.targetTexture = std::make_shared<RenderTexture>(16, 16);
    world.runtime().DrawFrame();
    EXPECT_EQ(passes.intoTextures, 3);
    EXPECT_EQ(passes.ontoScreen, 4);
    world.runtime().RemoveSystem(&renderer);
}

}  // namespace
}  // namespace rezo
