// A spin by a fixed angle per frame, whatever the frame's length; the pickups and the portal
// ring that spin so in play.
#include "game/effects/rotate_object.h"

#include "engine/core/template.h"
#include "engine/math/mathf.h"
#include "engine/math/vector_math.h"
#include "game/bosses/oni_boss.h"
#include "game/templates/improvement_pickup_template.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {

// The parameter is the frame length in seconds, so the same turn is checked at a short and a long
// frame.
class RotateObjectFrames : public ::testing::TestWithParam<float> {};

// Ten frames at 3 degrees make 30 at either length. A speed taken per second would give only 1
// degree at 1/30 s and 3 at 1/10 s.
TEST_P(RotateObjectFrames, TurnsBySpeedDegreesEachFrameAboutItsOwnUp) {
    testing::TestWorld world;
    GameObject& o = world.Create("Ring");
    // Tipped over, so its own up is not the world's.
    o.transform().SetRotation(Euler({90, 0, 0}));
    o.AddComponent<RotateObject>().speed = 3;
    world.Step(1, GetParam());  // Start
    // Read after the first step, so whatever that frame turned is not counted in the ten that
    // follow.
    const Quat start = o.transform().rotation();
    world.Step(10, GetParam());
    // Multiplying on the right turns about the object's own up; on the left it would turn about
    // the world's, which differs here because the ring is tipped.
    const Quat expected = start * AngleAxis(30, Dir3::up);
    EXPECT_NEAR(glm::distance(o.transform().forward(), expected * Vec3(0, 0, 1)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(o.transform().up(), expected * Vec3(0, 1, 0)), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, RotateObjectFrames, ::testing::Values(1.0f / 30, 1.0f / 10));

// How far `o` has turned about the world's up since `before` (0..180 degrees).
float TurnedDegrees(const Transform& o, const Vec3& before) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
    // hence the clamp. The angle has no sign, so the direction of the turn is not checked.
    return std::acos(std::clamp(glm::dot(o.forward(), before), -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

TEST(RotateObjectInPlay, AnImprovementPickupsIconTurns) {
    testing::TestWorld world;
    GameObject& pickup = Instantiate(*ImprovementPickupTemplate({}), {0, 0, 0}, kIdentity);
    Transform* icon = pickup.transform().Find("Icon");
    ASSERT_NE(icon, nullptr);
    world.Step();
    const Vec3 before = icon->forward();
    world.Step(10);
    EXPECT_NEAR(TurnedDegrees(*icon, before), 20, 0.5f) << "2 degrees a frame";
}

TEST(RotateObjectInPlay, TheOnisPortalRingTurnsOnceShown) {
    testing::BossScene lab{"BossLab", "oni"};
    GameObject* portal = lab.Boss<OniBoss>().portal.get();
    ASSERT_NE(portal, nullptr);
    // The run's scene portal: its ring turns on the floor.
    Transform* ring = portal->transform().Find("Ring");
    ASSERT_NE(ring, nullptr);
    portal->SetActive(true);
    lab.Step();
    const Vec3 before = ring->forward();
    lab.Step(10);
    EXPECT_NEAR(TurnedDegrees(*ring, before), 15, 0.5f);
}

TEST(RotateObjectInPlay, TheArenasScenePortalRingTurnsOnTheFloor) {
    testing::TestWorld world;
    // The singleton outlives a single test, so it is cleared before the scene loads and again at
    // the end, keeping state from passing between tests.
    Singleton::SetInstance(nullptr);
    // Scenes must be registered before one can be loaded by name.
    RegisterScenes(world.runtime().scenes());
    world.runtime().scenes().LoadSceneImmediately("Arena");
    GameObject* portal = GameObject::Find("ScenePortal");
    ASSERT_NE(portal, nullptr);
    Transform* ring = portal->transform().Find("Ring");
    ASSERT_NE(ring, nullptr);
    world.Step();
    const Vec3 before = ring->forward();
    world.Step(10);
    EXPECT_NEAR(TurnedDegrees(*ring, before), 15, 0.5f) << "1.5 degrees a frame";
    Singleton::SetInstance(nullptr);
}

}  // namespace
}  // namespace rezo
