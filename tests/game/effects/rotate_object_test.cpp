// A spin by a fixed angle per frame, whatever the frame's length.
#include "game/effects/rotate_object.h"

#include "engine/math/vector_math.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

class RotateObjectFrames : public ::testing::TestWithParam<float> {};

TEST_P(RotateObjectFrames, TurnsBySpeedDegreesEachFrameAboutItsOwnUp) {
    testing::TestWorld world;
    GameObject& o = world.Create("Ring");
    // Tipped over, so its own up is not the world's.
    o.transform().SetRotation(Euler({90, 0, 0}));
    o.AddComponent<RotateObject>().speed = 3;
    world.Step(1, GetParam());  // Start
    const Quat start = o.transform().rotation();
    world.Step(10, GetParam());
    const Quat expected = start * AngleAxis(30, Dir3::up);
    EXPECT_NEAR(glm::distance(o.transform().forward(), expected * Vec3(0, 0, 1)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(o.transform().up(), expected * Vec3(0, 1, 0)), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, RotateObjectFrames, ::testing::Values(1.0f / 30, 1.0f / 10));

}  // namespace
}  // namespace rezo
