// The shooter: its walk, stand-and-fire band and retreat by distance, its shot timer and pool,
// the freeze that stops it, and its slow death; in the lab, its shots hitting a player who stands
// still at its stopping distance.
#include "game/enemies/enemy_shoot_behavior.h"

#include "game/dungeon/enemies_generator.h"
#include "game/templates/enemies/shooter_template.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/support/floor_scene.h"

#include "game/scenes/enemy_lab_scene.h"

#include "game/player/player_movement.h"

#include <cstdlib>

#include <glm/geometric.hpp>

#include <ostream>

namespace rezo {
namespace {

class ShooterTest : public testing::EnemyFixture {
protected:
    EnemyShootBehavior& MakeShooter(Vec3 at) {
        Floor();
        EnemyShootBehavior& s = Make<EnemyShootBehavior>(ShooterTemplate(), at);
        s.stopDistance = 8;
        s.retreadDistance = 4;
        return s;
    }
    static float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

struct BandCase {
    const char* name;
    float distance;
    bool fires;
    // Only the sign matters. The test turns it into a check on where the agent is sent.
    int heading;  // +1 toward the player, 0 standing, -1 away
};
std::ostream& operator<<(std::ostream& os, const BandCase& c) { return os << c.name; }

class ShooterBand : public ShooterTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ShooterBand, WalksStandsAndFiresOrBacksAwayByDistance) {
    const BandCase& c = GetParam();
    EnemyShootBehavior& shooter = MakeShooter({0, 0, 0});
    // Ready to fire at once, so a shooter that holds back does so because of its distance and not
    // its timer.
    shooter.timeBtwShoot = 0;
    Target({c.distance, 0, 0});
    world.Step(3);
    // The destination shows the decision after three steps, long before the body has moved far
    // enough to measure.
    const Vec3 goal = shooter.GetComponent<NavMeshAgent>()->destination();
    const Vec3 here = shooter.transform().position(), player{c.distance, 0, 0};
    if (c.heading > 0) {
        EXPECT_NEAR(Flat(goal, player), 0, 0.3f) << "walks to the player";
    } else if (c.heading == 0) {
        EXPECT_NEAR(Flat(goal, here), 0, 0.3f) << "stands";
    } else {
        // The goal must lie over one unit farther from the player than the shooter is now, so a
        // small sideways step does not pass as a retreat.
        EXPECT_GT(Flat(goal, player), Flat(here, player) + 1) << "walks away";
    }
    EXPECT_EQ(ActiveCount(shooter.Bullets()) > 0, c.fires);
}

INSTANTIATE_TEST_SUITE_P(Distances, ShooterBand,
                         ::testing::Values(BandCase{"Far", 12, false, 1}, BandCase{"InTheBand", 6, true, 0},
                                           BandCase{"TooClose", 2, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShooterTest, FiresOncePerIntervalCyclingFiveOfItsSixBulletsAndHoldsItsTimerOutsideTheBand) {
    EnemyShootBehavior& shooter = MakeShooter({0, 0, 0});
    shooter.startTimeBtwShoot = 1;
    shooter.timeBtwShoot = 1;
    GameObject& player = Target({6, 0, 0}).gameObject();
    world.Step();
    ASSERT_EQ(shooter.Bullets().size(), 6u);
    std::vector<int> order;
    // Six and a half seconds at 30 steps a second: shots come near 1, 2, 3, 4, 5 and 6 s, and the
    // spare half second keeps the sixth from falling off the end. The index before each change is
    // the bullet that was fired.
    for (int i = 0; i < 6 * 30 + 15; ++i) {
        const int before = shooter.nextBullet();
        world.Step();
        if (shooter.nextBullet() != before) order.push_back(before);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 0})) << "one shot a second; bullet 5 never";
    EXPECT_FALSE(shooter.Bullets()[5]->activeSelf());

    // Out of the band the timer stands still; back in, it goes on where it stopped.
    const float left = shooter.timeBtwShoot;
    player.transform().SetPosition({20, 0, 0});
    // Two whole intervals pass with the player 20 away, so a timer that kept running could not
    // still hold the same value.
    world.StepSeconds(2);
    EXPECT_FLOAT_EQ(shooter.timeBtwShoot, left);
}

TEST_F(ShooterTest, AFrozenShooterNeitherWalksNorFires) {
    EnemyShootBehavior& shooter = MakeShooter({0, 0, 0});
    shooter.timeBtwShoot = 0;
    Target({6, 0, 0});
    world.Step();
    shooter.Freeze(true, 2.5f);
    world.Step();
    // The shooter was ready to fire before the freeze took hold, so bullets already out are
    // hidden. Any active one counted later was fired while frozen.
    for (const Ref<GameObject>& b : shooter.Bullets()) b->SetActive(false);
    world.StepSeconds(2);
    EXPECT_EQ(ActiveCount(shooter.Bullets()), 0);
    EXPECT_NEAR(Flat(shooter.GetComponent<NavMeshAgent>()->destination(), shooter.transform().position()), 0, 0.3f);
    // Thawed at 2.5 s, its timer runs again from where the freeze held it.
    world.StepSeconds(2);
    EXPECT_GT(ActiveCount(shooter.Bullets()), 0) << "thawed, it fires again";
}

TEST_F(ShooterTest, PoisonedToNothingItDiesWithoutAHitAndItsRoomCountsItForTwoSeconds) {
    Floor();
    Target({30, 0, 30});
    GameObject& room = world.Create("Room");
    auto& generator = room.AddComponent<EnemiesGenerator>();
    GameObject& o = Instantiate(*ShooterTemplate(), {0, 0, 0}, kIdentity, &room.transform());
    generator.EnemiesInRoom().emplace_back(o);
    auto& shooter = *o.GetComponent<EnemyShootBehavior>();
    world.Step();
    // Five ticks of a fifth of its life. Unlike the melee robot, which waits for another hit at
    // zero, the shooter notices its empty life by itself.
    shooter.Poisoned(shooter.life / 5, 5);
    world.StepSeconds(2.5f);
    EXPECT_TRUE(shooter.die) << "the next physics step finds it at 0";
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(generator.EnemiesInRoom().size(), 1u) << "still counted while it falls";
    // Past the two seconds of its fall. The shooter leaves the room's list at the end of its
    // death, where the melee robot leaves it at the start.
    world.StepSeconds(2.1f);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_TRUE(generator.EnemiesInRoom().empty());
}

// The lab's shooter walks up to its stopping distance from a player who stands still and fires
// there: its "Shoot" clip's recoil does not send the orbs over the player's head.
TEST(ShooterInTheLab, HitsAPlayerStandingAtItsStoppingDistance) {
    ::setenv("REZO_LAB", "shooter", 1);
    testing::FloorScene lab(kEnemyLabSceneName, 1);
    ::unsetenv("REZO_LAB");
    lab.Step();
    std::vector<EnemyShootBehavior*> shooters = FindObjectsOfType<EnemyShootBehavior>();
    ASSERT_FALSE(shooters.empty());
    // A life of 100000, to count the hits, not to die of them.
    GameObject::Find("Player")->GetComponent<PlayerMovement>()->vida = 100000;
    Singleton::Instance().SetPlayerLife(100000);
    int fired = 0;
    for (float t = 0; t < 20; t += testing::TestWorld::kFrame) {
        const int before = shooters.front()->nextBullet();
        lab.Step();
        fired += shooters.front()->nextBullet() != before ? 1 : 0;
    }
    const Vec3 player = GameObject::Find("Player")->transform().position();
    const Vec3 shooter = shooters.front()->transform().position();
    EXPECT_NEAR(glm::length(Vec2(player.x - shooter.x, player.z - shooter.z)), shooters.front()->stopDistance, 1)
        << "it fired from its stopping distance";
    ASSERT_GE(fired, 10);
    const int hits = static_cast<int>((100000 - Singleton::Instance().PlayerLife()) / 15 + 0.5f);
    EXPECT_GE(hits, fired * 3 / 4) << fired << " orbs fired";
}

}  // namespace
}  // namespace rezo
