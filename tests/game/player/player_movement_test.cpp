// Walking, turning, the walk-direction parameters, the dash with its lock and immune window, the
// cinematic gate and the portal dissolve of the player.
#include "game/player/player_movement.h"

#include "engine/core/log.h"
#include "engine/math/vector_math.h"
#include "game/player/character_animation.h"
#include "tests/game/player/player_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rezo {
namespace {

using testing::PlayerFixture;
using testing::TestWorld;

struct WalkCase {
    const char* name;
    Vec2 move;
    Vec3 direction;  // expected unit walking direction
    float speed;     // expected "speed" parameter
};
// Names the case in test listings (stable across runs).
std::ostream& operator<<(std::ostream& os, const WalkCase& c) { return os << c.name; }


class PlayerWalk : public PlayerFixture, public ::testing::WithParamInterface<WalkCase> {};

// The speed is 5 units per second whatever the deflection; the facing follows the stick and
// "speed" is the deflection.
TEST_P(PlayerWalk, WalksAtFiveUnitsPerSecondAndFacesTheStick) {
    const WalkCase& c = GetParam();
    const Vec3 start = Position();
    Sticks(c.move, {0, 0});
    world.Step(30);
    const Vec3 moved = Position() - start;
    EXPECT_NEAR(moved.x, c.direction.x * 5, 0.02f);
    EXPECT_NEAR(moved.z, c.direction.z * 5, 0.02f);
    EXPECT_NEAR(moved.y, 0, 0.02f);  // gravity keeps it on the floor
    EXPECT_NEAR(glm::distance(player->transform().forward(), c.direction), 0, 1e-4f);
    EXPECT_FLOAT_EQ(Anim().GetFloat("speed"), c.speed);
    EXPECT_FALSE(Anim().GetBool("isShooting"));
    EXPECT_FLOAT_EQ(Anim().GetLayerWeight(1), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, PlayerWalk,
                         ::testing::Values(WalkCase{"SlightlyRight", {0.3f, 0}, {1, 0, 0}, 0.3f},
                                           WalkCase{"Forward", {0, 1}, {0, 0, 1}, 1.0f},
                                           WalkCase{"BackLeftHalf", {-0.5f, -0.5f}, Normalized(Vec3(-1, 0, -1)),
                                                    glm::length(Vec2(0.5f, 0.5f))}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerFixture, CentredSticksKeepPlaceAndFacingAndStillFall) {
    Face({1, 0, 0});
    player->transform().SetPosition(Position() + Vec3(0, 1, 0));  // a metre above the floor
    const Vec3 start = Position();
    Sticks({0, 0}, {0, 0});
    world.Step(3);
    EXPECT_LT(Position().y, start.y);
    EXPECT_NEAR(Position().x, start.x, 1e-4f);
    EXPECT_NEAR(Position().z, start.z, 1e-4f);
    EXPECT_NEAR(glm::distance(player->transform().forward(), Vec3(1, 0, 0)), 0, 1e-5f);
    EXPECT_FALSE(Anim().GetBool("isShooting"));
    EXPECT_FLOAT_EQ(Anim().GetFloat("speed"), 0.0f);
    EXPECT_TRUE(Log::Contains("False"));
}

TEST_F(PlayerFixture, AimingBackwardsWhileWalkingForwardWalksBackwardsInTheAnimation) {
    const Vec3 start = Position();
    Sticks({0, 1}, {0, -1});
    world.Step(15);
    EXPECT_NEAR(glm::distance(player->transform().forward(), Vec3(0, 0, -1)), 0, 1e-5f);
    EXPECT_GT(Position().z - start.z, 2.4f);
    EXPECT_TRUE(Anim().GetBool("isShooting"));
    EXPECT_FLOAT_EQ(Anim().GetFloat("right"), 0.0f);
    EXPECT_FLOAT_EQ(Anim().GetFloat("fordward"), -1.0f);
    EXPECT_FLOAT_EQ(Anim().GetLayerWeight(2), 1.0f);
    EXPECT_TRUE(Log::Contains("True"));
}

struct RelativeCase {
    const char* name;
    bool shooting;
    Vec2 aim, move, expected;
};
// Names the case in test listings (stable across runs).
std::ostream& operator<<(std::ostream& os, const RelativeCase& c) { return os << c.name; }


class RelativeWalk : public ::testing::TestWithParam<RelativeCase> {};

// Seen from the aim: the vertical aim keeps the move's components (the forward one negated when
// aiming down), the horizontal aim swaps them (negated when aiming left or exactly sideways 0).
TEST_P(RelativeWalk, FollowsTheAim) {
    const RelativeCase& c = GetParam();
    const Vec2 r = PlayerMovement::RelativeWalkDirection(c.shooting, c.aim, c.move);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    StickPairs, RelativeWalk,
    ::testing::Values(RelativeCase{"NotShooting", false, {0, 1}, {0.5f, 0.5f}, {0, 0}},
                      RelativeCase{"AimUpWalkForward", true, {0, 1}, {0, 1}, {0, 1}},
                      RelativeCase{"AimDownWalkForward", true, {0, -1}, {0, 1}, {0, -1}},
                      RelativeCase{"AimUpWalkRight", true, {0.2f, 0.9f}, {1, 0}, {1, 0}},
                      RelativeCase{"AimDownWalkRight", true, {0.2f, -0.9f}, {0.6f, 0.8f}, {0.6f, -0.8f}},
                      RelativeCase{"AimRightWalkForward", true, {1, 0}, {0, 1}, {1, 0}},
                      RelativeCase{"AimRightWalkRight", true, {0.9f, 0.3f}, {1, 0}, {0, 1}},
                      RelativeCase{"AimLeftWalkRight", true, {-1, 0}, {1, 0}, {0, -1}},
                      RelativeCase{"DiagonalCountsAsSideways", true, {0.7f, 0.7f}, {0.3f, 0.4f}, {0.4f, 0.3f}},
                      RelativeCase{"DiagonalDownLeft", true, {-0.7f, -0.7f}, {0.3f, 0.4f}, {0.4f, -0.3f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DashCase {
    const char* name;
    bool wall;
    Vec3 centre, size;  // the obstacle, when there is one
    float expected;
};
// Names the case in test listings (stable across runs).
std::ostream& operator<<(std::ostream& os, const DashCase& c) { return os << c.name; }


class PlayerDash : public PlayerFixture, public ::testing::WithParamInterface<DashCase> {};

// The wall probe stops the dash half a unit short of a wall or a knee-high crate ahead; without
// one it goes 5 units.
TEST_P(PlayerDash, JumpsAtMostFiveUnitsAndStopsShortOfWalls) {
    const DashCase& c = GetParam();
    if (c.wall) Block("Wall", c.centre, c.size, "Wall");
    Face({1, 0, 0});
    world.Step(2);  // a physics step probes along the new facing
    EXPECT_NEAR(movement->dashDistance, c.expected, 1e-4f);
    EXPECT_TRUE(Log::Contains(c.wall ? "Did Hit 3" : "Did not Hit"));
    const Vec3 start = Position();
    Press("dash");
    world.Step();
    EXPECT_NEAR(Position().x - start.x, c.expected, 1e-4f);
    EXPECT_NEAR(Position().z - start.z, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Walls, PlayerDash,
                         ::testing::Values(DashCase{"OpenFloor", false, {}, {}, 5.0f},
                                           DashCase{"WallThreeAhead", true, {3.5f, 1.5f, 0}, {1, 3, 6}, 2.5f},
                                           DashCase{"CrateThreeAhead", true, {3.5f, 0.5f, 0}, {1, 1, 1}, 2.5f},
                                           DashCase{"LowStepThreeAhead", true, {3.5f, 0.3f, 0}, {1, 0.6f, 2}, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key or pad dashes only when the on-screen button could: never during a cinematic, whose end
// would otherwise be undone by the dash handing the player back after 0.19 s.
TEST_F(PlayerFixture, NoDashDuringACinematic) {
    Run().SetInCinematic(true);
    Run().SetCanMove(false);
    world.Step();
    const Vec3 start = Position();
    Press("dash");
    world.StepSeconds(0.3f);
    EXPECT_NEAR(glm::distance(Position(), start), 0, 1e-3f);
    EXPECT_TRUE(movement->dashEnable);
    EXPECT_FALSE(Run().CanMove()) << "still held";
}

// At 100 frames per second the 0.19-s lock and the 0.2-s immune window end one frame apart.
TEST_F(PlayerFixture, DashLocksForPoint19SecondsAndProtectsForPoint2) {
    constexpr float kDt = 0.01f;
    Face({0, 0, 1});
    world.Step(3, kDt);
    movement->hitBox->SetActive(false);  // the window's end shows it again
    movement->Dash();
    const Vec3 landed = Position();
    EXPECT_FALSE(Run().CanMove());
    EXPECT_FALSE(movement->dashEnable);

    // A second dash and a hit inside the window do nothing.
    world.Step(3, kDt);
    movement->Dash();
    EXPECT_NEAR(glm::distance(Position(), landed), 0, 1e-4f);
    movement->Hurt(30);
    movement->EnableKnockback({1, 0, 0}, 5, 10);
    world.Step(1, kDt);
    EXPECT_FLOAT_EQ(Run().PlayerLife(), 450.0f);
    EXPECT_NEAR(glm::distance(Position(), landed), 0, 1e-3f);

    int unlocked = 0, vulnerable = 0;
    for (int frame = 5; frame <= 25 && (!unlocked || !vulnerable); ++frame) {
        world.Step(1, kDt);
        if (!unlocked && Run().CanMove()) unlocked = frame;
        if (!vulnerable && movement->damageable) vulnerable = frame;
    }
    EXPECT_GE(unlocked, 19);
    EXPECT_LE(unlocked, 20);
    EXPECT_EQ(vulnerable, unlocked + 1);
    EXPECT_TRUE(movement->dashEnable);
    EXPECT_TRUE(movement->knockbackable);
    EXPECT_TRUE(movement->hitBox->activeSelf());
}

// A shot's recoil decays by the frame time while above 0 and then stays where it stopped.
TEST_F(PlayerFixture, ShootForceDecaysByTheFrameTime) {
    CharacterAnimation& animation = *movement->animPlayer;
    animation.ShootForce(0.6f);
    world.Step(3);
    EXPECT_NEAR(Anim().GetFloat("ShootForce"), 0.6f - 3 * TestWorld::kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(animation.returShootRecoil, Anim().GetFloat("ShootForce"));
    world.Step(20);
    const float stopped = Anim().GetFloat("ShootForce");
    EXPECT_LE(stopped, 0.0f);
    EXPECT_GT(stopped, -TestWorld::kFrame);
    world.Step(3);
    EXPECT_FLOAT_EQ(Anim().GetFloat("ShootForce"), stopped);
}

TEST_F(PlayerFixture, CinematicCentresTheSticksAndHidesTheControls) {
    GameObject& hud = world.Create("GameplayHUD");
    movement->gameplayHUD = &hud;
    Sticks({1, 0}, {0, 1});
    world.Step();
    Run().SetInCinematic(true);
    const Vec3 start = Position();
    world.Step(5);
    EXPECT_EQ(world.input().Stick("move"), Vec2(0, 0));
    EXPECT_EQ(world.input().Stick("aim"), Vec2(0, 0));
    EXPECT_NEAR(glm::distance(Position(), start), 0, 1e-3f);
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_FLOAT_EQ(Anim().GetFloat("speed"), 0.0f);
    Run().SetInCinematic(false);
    world.Step();
    EXPECT_TRUE(hud.activeSelf());
}

TEST_F(PlayerFixture, PortalDissolveNeedsTwoUninterruptedSeconds) {
    Run().SetIsDisolving(true);
    world.StepSeconds(1.5f);
    EXPECT_FALSE(Run().ChangeScene());
    Run().SetIsDisolving(false);
    world.Step();
    EXPECT_FLOAT_EQ(movement->disolveAmount, 0.0f);
    Run().SetIsDisolving(true);
    world.StepSeconds(1.9f);
    EXPECT_FALSE(Run().ChangeScene());
    world.StepSeconds(0.15f);
    EXPECT_TRUE(Run().ChangeScene());
    EXPECT_FLOAT_EQ(movement->disolveAmount, 1.0f);
}

TEST_F(PlayerFixture, JumpsToPortalsAndTestPoints) {
    GameObject& portal = world.Create("Portal");
    portal.transform().SetPosition({7, 4, -3});
    const float y = Position().y;
    movement->Teletransport(portal.transform());
    EXPECT_EQ(Position(), Vec3(7, y, -3));
    movement->BossHack();  // no "BossPoint": nothing happens
    EXPECT_EQ(Position(), Vec3(7, y, -3));
    world.Create("TreasurePoint").transform().SetPosition({-2, 1, 9});
    movement->TreasureHack();
    EXPECT_EQ(Position(), Vec3(-2, 1, 9));
}

}  // namespace
}  // namespace rezo
