// The scene renderer with a backend that draws nothing (headless runs) skips the cameras that
// draw into render textures, which no one sees there; the screen's camera still collects.
#include "tests/support/test_world.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rezo
