// The tank: it waits, walks, rages beyond the reach of hits, wakes for good when hit, and hurts
// by touch ten times a second.
#include "game/enemies/enemy_tank_script.h"

#include "game/templates/enemies/tank_template.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace rezo {
namespace {

// Steps a tank built from its template in a small world and reads back its state, life and
// distances, while a recording target takes the player's place. One test follows it from waiting,
// through a waking hit, into its rage; the other holds it still and counts what its touch deals.
// MakeTank lays the floor before it makes the tank.
class TankTest : public testing::EnemyFixture {
protected:
    EnemyTankScript& MakeTank(Vec3 at) {
        Floor(60);
        return Make<EnemyTankScript>(TankTemplate(), at);
    }
};

TEST_F(TankTest, ARagingTankTakesNoHitAndAHitFromAfarWakesItForGood) {
    EnemyTankScript& tank = MakeTank({0, 0, 0});
    const float full = tank.life;
    GameObject& player = Target({50, 0, 0}).gameObject();
    world.StepSeconds(1);
    EXPECT_EQ(tank.currentState(), EnemyTankScript::Waiting) << "beyond its follow distance it waits";
    tank.Hurt(10);
    EXPECT_FLOAT_EQ(tank.stopDistance, 100);
    EXPECT_FLOAT_EQ(tank.followDistance, 100);
    world.StepSeconds(1);
    EXPECT_NE(tank.currentState(), EnemyTankScript::Waiting) << "the hit woke it: it comes from 50 m";

    // Walk until it rages, then hit it as hard as anything can.
    for (int i = 0; i < 600 && !tank.raging(); ++i) world.Step();
    ASSERT_TRUE(tank.raging());
    // Neither distance is 7 after the waking hit, which sets both to 100. If the second hit ran
    // the same path, they would read 100 again.
    tank.stopDistance = tank.followDistance = 7;
    tank.Hurt(1e6f);
    EXPECT_FLOAT_EQ(tank.life, full - 10);
    EXPECT_FLOAT_EQ(tank.stopDistance, 7) << "the ignored hit does not even reset its distances";
    EXPECT_FALSE(tank.die);
    (void)player;
}

TEST_F(TankTest, TouchHurtsTenTimesASecondWithItsPush) {
    EnemyTankScript& tank = MakeTank({0, 0, 0});
    tank.speed = 0;
    testing::HurtRecorder& player = Target({0.5f, 0, 0});
    // Records from the first 0.05 s are thrown away, so the count covers one second: 1 / 0.1 = 10,
    // give or take one for where ticks fall against frames.
    world.StepSeconds(0.05f);
    player.hurts.clear();
    player.pushes.clear();
    world.StepSeconds(1.0f);
    EXPECT_NEAR(static_cast<int>(player.hurts.size()), 10, 1) << "one touch per 0.1 s tick";
    ASSERT_FALSE(player.pushes.empty());
    EXPECT_FLOAT_EQ(player.pushes[0].time, 2);
    EXPECT_FLOAT_EQ(player.pushes[0].force, 35);
    EXPECT_FLOAT_EQ(player.hurts[0], tank.damage);

    player.gameObject().transform().SetPosition({3, 0, 0});
    player.hurts.clear();
    world.StepSeconds(0.5f);
    EXPECT_TRUE(player.hurts.empty()) << "out of its 0.6 m reach";
}

}  // namespace
}  // namespace rezo
