// The robot's strike: its hit box hurts and pushes the player and other enemies that enter it
// while the attack shows it, and nobody while it is hidden.
#include "game/enemies/hit_box_enemy.h"

#include "engine/core/template.h"
#include "engine/math/vector_math.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_robot_behavior.h"
#include "game/templates/enemies/robot_template.h"
#include "tests/game/player/player_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace rezo {
namespace {

// A robot that stands where it is put, facing `facing`: its animations are off, so its entry
// never ends and its AI stays paused; the strike is shown and hidden by hand.
EnemyRobotBehavior& StandingRobot(Vec3 at, Vec3 facing, bool kinematic = true) {
    GameObject& o = Instantiate(*RobotTemplate(), at, LookRotation(facing));
    auto& robot = *o.GetComponent<EnemyRobotBehavior>();
    robot.anim->SetEnabled(false);
    if (kinematic) robot.rigid->SetIsKinematic(true);
    return robot;
}

float StrikeDamage(EnemyRobotBehavior& robot) { return robot.hitBox->GetComponent<HitBoxEnemy>()->damage; }

struct StrikeCase {
    const char* name;
    bool shown;      // the strike is shown before the player arrives
    bool hideAgain;  // and hidden again before it arrives
    bool hurts;
};
std::ostream& operator<<(std::ostream& os, const StrikeCase& c) { return os << c.name; }

class PlayerMeetsStrike : public testing::PlayerFixture, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(PlayerMeetsStrike, HurtsAndPushesOnlyWhileShown) {
    const StrikeCase& c = GetParam();
    // Three units ahead, facing the player: the strike spans x 1.9..2.7, the body starts at 2.55.
    EnemyRobotBehavior& robot = StandingRobot({3, 0, 0}, {-1, 0, 0});
    world.Step();
    if (c.shown) robot.ActivateHitBox();
    if (c.hideAgain) robot.DeactivateHitBox();
    ASSERT_GT(StrikeDamage(robot), 0);

    Sticks({1, 0}, {0, 0});
    const float life = Run().PlayerLife();
    float reached = Position().x;
    for (int i = 0; i < 60 && Run().PlayerLife() == life && Position().x < 1.9f; ++i) {
        world.Step();
        reached = std::max(reached, Position().x);
    }
    Sticks({0, 0}, {0, 0});
    world.Step(10);

    if (c.hurts) {
        EXPECT_FLOAT_EQ(Run().PlayerLife(), life - StrikeDamage(robot))
            << "one blow, and no bump into the body";
        EXPECT_LT(Position().x, reached - 0.5f) << "pushed back away from the blow";
    } else {
        EXPECT_FLOAT_EQ(Run().PlayerLife(), life);
        EXPECT_GE(reached, 1.9f) << "walked into the hidden strike's place";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerMeetsStrike,
                         ::testing::Values(StrikeCase{"Shown", true, false, true},
                                           StrikeCase{"NeverShown", false, false, false},
                                           StrikeCase{"HiddenAgain", true, true, false}),
                         [](const ::testing::TestParamInfo<StrikeCase>& info) {
                             return std::string(info.param.name);
                         });

class RobotStrike : public testing::PlayerFixture {};

TEST_F(RobotStrike, AnotherEnemyInTheStrikeIsHurtAndPushedButNotTheStriker) {
    EnemyRobotBehavior& striker = StandingRobot({10, 0, 10}, {1, 0, 0});
    // Its body reaches into the strike (x 10.3..11.1) without touching the striker's.
    EnemyRobotBehavior& other = StandingRobot({11.35f, 0, 10.3f}, {-1, 0, 0}, false);
    other.life = 500;  // lives through the blow, so it can be seen pushed
    world.Step(2);
    const Vec3 before = other.transform().position();
    const float otherFull = other.life, strikerFull = striker.life;
    striker.ActivateHitBox();
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(other.life, otherFull - StrikeDamage(striker));
    EXPECT_FLOAT_EQ(striker.life, strikerFull) << "its own blow passes over its body";
    const Vec3 moved = other.transform().position() - before;
    EXPECT_GT(moved.x, 0.02f) << "pushed away from the strike's centre";
    EXPECT_GT(moved.z, 0.0f);
}

TEST_F(RobotStrike, ASwingAtAPlayerInReachLandsOnce) {
    // Within reach on the ground plane but clear of the robot's body.
    EnemyRobotBehavior& robot = StandingRobot({0.9f, 0, 0}, {-1, 0, 0});
    robot.anim->SetEnabled(true);
    world.Step();
    robot.DeactivateAtacking();
    const float life = Run().PlayerLife();
    world.StepSeconds(0.2f);
    EXPECT_TRUE(robot.atackingNow()) << "it swings";
    EXPECT_FLOAT_EQ(Run().PlayerLife(), life) << "the blow comes later in the swing";
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Run().PlayerLife(), life - StrikeDamage(robot));
    EXPECT_FALSE(robot.hitBox->activeSelf()) << "the swing hides its strike again";
}

}  // namespace
}  // namespace rezo
