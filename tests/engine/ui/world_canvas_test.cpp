// World-space canvases: labels that stand in the world (chat bubbles) are drawn where the
// camera sees them (and only by a camera that sees their layer), in world units, and take no
// pointer events.
#include "tests/engine/ui/ui_test_support.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

using testing::UiWorld;

Vec2 Centre(const UiDrawList& list) {
    Vec2 sum(0);
    for (const UiVertex& v : list.vertices) sum += v.position;
    return list.vertices.empty() ? Vec2(-1) : sum / static_cast<float>(list.vertices.size());
}

TEST(WorldCanvas, DrawsWhereTheCameraSeesItAndTakesNoPointers) {
    UiWorld world;
    world.canvas().gameObject().SetActive(false);  // only the world canvas draws here
    GameObject& cam = world.Create("Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();

    Canvas& bubble = UiBuilder::CreateCanvas(world.scene(), "Bubble");
    bubble.renderMode = Canvas::RenderMode::WorldSpace;
    RectTransform& rt = *bubble.gameObject().GetComponent<RectTransform>();
    rt.sizeDelta = {4, 2};  // world units
    bubble.transform().SetPosition({3, 1, 0});
    Image& plate = UiBuilder::CreateImage("Back", rt, Vec2(0.5f), Vec2(0), {4, 2}, Color::white);
    Text& text = UiBuilder::CreateText("Text", rt, Vec2(0.5f), Vec2(0), {4, 2}, "Hi there", 0.5f,
                                       TextAlignment::Center);
    world.Step();

    EXPECT_EQ(bubble.size(), Vec2(4, 2));
    EXPECT_GT(text.renderedWidth(), 1.0f);
    EXPECT_LT(text.renderedWidth(), 4.0f) << "laid out in world units";
    Camera& camera = *cam.GetComponent<Camera>();
    const Vec3 expected = camera.WorldToScreenPoint({3, 1, 0});
    const UiDrawList& list = UiSystem::Get().BuildDrawList();
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_NEAR(list.vertices[0].position.x, camera.WorldToScreenPoint({1, 0, 0}).x, 0.5f)
        << "the plate's corner";
    EXPECT_NEAR(Centre(list).x, expected.x, 30);
    EXPECT_NEAR(Centre(list).y, expected.y, 30);
    EXPECT_EQ(UiSystem::Get().Raycast(Vec2(expected)), nullptr);
    EXPECT_TRUE(plate.raycastTarget) << "even over a raycast target";

    // A camera that does not see the canvas's layer does not show it.
    camera.cullingMask = ~(1u << 5);
    bubble.gameObject().SetLayer(5);
    EXPECT_TRUE(UiSystem::Get().BuildDrawList().vertices.empty());
    camera.cullingMask = 0xffffffffu;

    cam.transform().SetPosition({0, 0, 10});  // the camera passes it: the bubble is behind its back
    EXPECT_TRUE(UiSystem::Get().BuildDrawList().vertices.empty());
}

}  // namespace
}  // namespace rezo
