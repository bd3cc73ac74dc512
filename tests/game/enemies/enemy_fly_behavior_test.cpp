// The flyer: its diagonal start and level bounces, the blast on touching the player, its fall
// and orb, and the heading it takes after a freeze; in the lab, a flight that keeps crossing
// the room at its angle; on a real floor, a blast that throws the player along the ground and
// leaves them in the room.
#include "game/enemies/enemy_fly_behavior.h"

#include "game/enemies/drop_item_controller.h"
#include "game/templates/enemies/flyer_template.h"
#include "game/templates/life_orb_template.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/support/floor_scene.h"

#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/module.h"
#include "game/scenes/enemy_lab_scene.h"
#include "game/scenes/floor_scenes.h"

#include <glm/geometric.hpp>

namespace rezo {
namespace {

class FlyerTest : public testing::EnemyFixture {
protected:
    EnemyFlyBehavior& MakeFlyer(Vec3 at) {
        EnemyFlyBehavior& f = Make<EnemyFlyBehavior>(FlyerTemplate(), at);
        f.speed = 3;
        return f;
    }
    Vec3 Velocity(EnemyFlyBehavior& f) { return f.rigid->velocity(); }
};

TEST_F(FlyerTest, StartsDiagonallyAndBouncesLevelOffSlopesKeepingItsSpeed) {
    EnemyFlyBehavior& flyer = MakeFlyer({0, 0, 0});
    // The start puts the full speed on x and on z, so the flyer first moves at about 4.24, not 3.
    // The first bounce brings the length down to 3.
    world.Step(2);
    EXPECT_NEAR(Velocity(flyer).x, 3, 1e-3f);
    EXPECT_NEAR(Velocity(flyer).z, 3, 1e-3f);
    // Off a wall facing -x that also leans up: the lean is dropped, x turns back, z holds.
    flyer.Bounce(glm::normalize(Vec3(-1, 0.7f, 0)));
    // Worked through: the normal flattens to (-1, 0, 0), which mirrors (3, 0, 3) into (-3, 0, 3).
    // Scaled to length 3, that is about (-2.12, 0, 2.12).
    const Vec3 v = Velocity(flyer);
    EXPECT_NEAR(v.y, 0, 1e-4f);
    EXPECT_NEAR(v.x, -3 / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(v.z, 3 / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(glm::length(v), 3, 1e-3f) << "after a bounce it flies at its speed";
}

TEST_F(FlyerTest, BouncesOffAWallItFliesInto) {
    EnemyFlyBehavior& flyer = MakeFlyer({0, 0, 0});
    // The wall is 1 thick around x = 4, so its near face is at 3.5, and at 3 units a second the
    // flyer gets there in under 1.2 s. Its length of 40 keeps the diagonal flight from passing the
    // end.
    Wall({4, 1.5f, 0}, {1, 3, 40});
    world.StepSeconds(2);
    EXPECT_LT(Velocity(flyer).x, 0) << "turned back by the wall";
    EXPECT_GT(Velocity(flyer).z, 0);
    EXPECT_LT(flyer.transform().position().x, 3.5f);
}

TEST_F(FlyerTest, TouchingThePlayerBlowsUpHurtsAndThrowsThemThenLeavesAnOrb) {
    GameObject& controller = world.Create("GameController");
    auto& drops = controller.AddComponent<DropItemController>();
    drops.dropableItems = {LifeOrbTemplate()};
    drops.numItems = 1;
    // On the flyer's diagonal, so it needs no steering to hit the player after about a second.
    testing::HurtRecorder& player = Target({3, 0.4f, 3});
    EnemyFlyBehavior& flyer = MakeFlyer({0, 0, 0});
    world.StepSeconds(1.5f);
    ASSERT_EQ(player.hurts, std::vector<float>{150});
    ASSERT_EQ(player.pushes.size(), 1u);
    EXPECT_FLOAT_EQ(player.pushes[0].time, 5);
    EXPECT_FLOAT_EQ(player.pushes[0].force, 60);
    EXPECT_GT(player.pushes[0].direction.x, 0) << "away from the blast";
    EXPECT_TRUE(flyer.dying());
    EXPECT_LE(flyer.life, 0);
    world.StepSeconds(1.1f);
    EXPECT_FALSE(flyer.gameObject().activeSelf());
    ASSERT_EQ(drops.itemsPull.size(), 1u);
    EXPECT_TRUE(drops.itemsPull[0]->activeSelf()) << "a life orb where it fell";
}

TEST_F(FlyerTest, PoisonedToNothingItFallsWithoutABlast) {
    testing::HurtRecorder& player = Target({30, 0, 30});
    EnemyFlyBehavior& flyer = MakeFlyer({0, 0, 0});
    world.Step();
    // Five ticks of a fifth of its life bring it to zero with no hit involved. The player stands
    // too far along the diagonal to be reached in the time stepped.
    flyer.Poisoned(flyer.life / 5, 5);
    world.StepSeconds(3.2f);
    EXPECT_TRUE(flyer.dying());
    EXPECT_TRUE(player.hurts.empty());
    EXPECT_TRUE(flyer.rigid->useGravity()) << "it drops";
}

TEST_F(FlyerTest, AThawedFlyerSetsOffDiagonallyWhateverItsHeadingBefore) {
    EnemyFlyBehavior& flyer = MakeFlyer({0, 0, 0});
    world.Step();
    // A heading unlike the starting one, so that a thaw which merely restored the old velocity
    // would fail the last two checks.
    flyer.rigid->SetVelocity({-3, 0, 0});
    flyer.Freeze(true, 0.5f);
    world.StepSeconds(0.3f);
    EXPECT_NEAR(glm::length(Velocity(flyer)), 0, 1e-4f) << "held still";
    world.StepSeconds(0.4f);
    EXPECT_NEAR(Velocity(flyer).x, 3, 1e-3f);
    EXPECT_NEAR(Velocity(flyer).z, 3, 1e-3f);
}

// The lab's flyers with nobody at the controls: each bounce keeps the angle of its flight, so
// neither ever settles into shuttling along one line between two walls.
TEST(FlyerInTheLab, KeepsCrossingTheRoomAtAnAngle) {
    ::setenv("REZO_LAB", "flyer", 1);
    testing::FloorScene lab(kEnemyLabSceneName, 1);
    ::unsetenv("REZO_LAB");
    lab.Step();
    std::vector<EnemyFlyBehavior*> flyers = FindObjectsOfType<EnemyFlyBehavior>(true);
    ASSERT_FALSE(flyers.empty());
    float onOneLine = 0;
    for (float t = 0; t < 60; t += testing::TestWorld::kFrame) {
        lab.Step();
        for (EnemyFlyBehavior* f : flyers) {
            if (!f->gameObject().activeInHierarchy() || f->dying()) continue;
            const Vec3 v = f->rigid->velocity();
            if (std::min(std::abs(v.x), std::abs(v.z)) < 0.1f * f->speed) onOneLine += testing::TestWorld::kFrame;
        }
    }
    EXPECT_LT(onOneLine, 3) << "seconds a flyer flew along one axis only";
}

// A flyer blowing up beside the player in a room of the second floor: the blast throws the
// player along the ground, so they land inside the room they are fighting in, on its floor.
TEST(FlyerOnAFloor, ItsBlastKeepsThePlayerOnTheGroundInItsRoom) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        testing::FloorScene floor(kRezo2FloorSceneName, seed);
        ASSERT_TRUE(floor.Build());
        EnemyFlyBehavior* flyer = nullptr;
        Module* room = nullptr;
        for (EnemiesGenerator* g : FindObjectsOfType<EnemiesGenerator>(true)) {
            for (const Ref<GameObject>& e : g->EnemiesInRoom()) {
                if (auto* f = e ? e->GetComponent<EnemyFlyBehavior>() : nullptr) {
                    flyer = f;
                    room = g->GetComponent<Module>();
                }
            }
        }
        if (!flyer || !room) continue;
        NavMeshHit spot;
        ASSERT_TRUE(NavMesh::SamplePosition(testing::FloorScene::FloorPoint(*room), spot, 4));
        GameObject& player = *GameObject::Find("Player");
        player.transform().SetPosition(spot.position + Vec3{0, 1, 0});
        floor.Step();
        floor.Step();
        ASSERT_TRUE(flyer->gameObject().activeSelf()) << "the room woke as the player walked in";
        // Set off diagonally straight at the player.
        flyer->transform().SetPosition(spot.position - Vec3{1.6f, 0, 1.6f});
        const float lifeBefore = Singleton::Instance().PlayerLife();
        float highest = player.transform().position().y;
        for (int i = 0; i < 45; ++i) {
            floor.Step();
            highest = std::max(highest, player.transform().position().y);
        }
        EXPECT_EQ(Singleton::Instance().PlayerLife(), lifeBefore - EnemyFlyBehavior::kExplosionDamage)
            << "seed " << seed;
        EXPECT_LT(highest, spot.position.y + 1.5f) << "thrown up, seed " << seed;
        EXPECT_TRUE(room->FootprintHolds(player.transform().position())) << "thrown out, seed " << seed;
        return;
    }
    FAIL() << "no room of the second floor holds a flyer on seeds 1 to 8";
}

}  // namespace
}  // namespace rezo
