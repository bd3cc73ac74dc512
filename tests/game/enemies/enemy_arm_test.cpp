// The arm: it charges a second and fires on its cycle, holds new charges in a cinematic, and its
// sweep hurts once per activation; in the lab, its bolts push a player beside it along the
// ground, never up onto it.
#include "game/enemies/enemy_arm.h"

#include "game/core/singleton.h"
#include "game/enemies/arm_damage.h"
#include "game/templates/enemies/arm_template.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/support/floor_scene.h"

#include "game/scenes/enemy_lab_scene.h"

#include "game/player/player_movement.h"

#include <cstdlib>

namespace rezo {
namespace {

class ArmTest : public testing::EnemyFixture {};

TEST_F(ArmTest, FiresEveryTimerPlusItsSecondOfCharge) {
    EnemyArm& arm = Make<EnemyArm>(ArmTemplate(), {0, 0, 0});
    arm.startTimeBtwShoot = 2;
    arm.timeBtwShoot = 2;
    Target({0, 0, 6});
    std::vector<float> shots;
    // Ten seconds at 30 steps a second. With a cycle of 2 s of timer and 1 s of charge, shots fall
    // near 3, 6 and 9 s, just enough for the two gaps compared below.
    for (int i = 0; i < 30 * 10; ++i) {
        const int before = arm.nextBullet();
        world.Step();
        if (arm.nextBullet() != before) shots.push_back(static_cast<float>(Time::time()));
    }
    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(shots[0], 3, 0.1f) << "2 s of timer, 1 s of charge";
    EXPECT_NEAR(shots[1] - shots[0], 3, 0.1f);
    EXPECT_NEAR(shots[2] - shots[1], 3, 0.1f);
}

TEST_F(ArmTest, ACinematicHoldsNewChargesButNotOneUnderWay) {
    EnemyArm& arm = Make<EnemyArm>(ArmTemplate(), {0, 0, 0});
    arm.timeBtwShoot = 0.2f;
    Target({0, 0, 6});
    // At 0.5 s the 0.2 s timer has run out and the charge, due to end near 1.2 s, is under way.
    // The cinematic must begin inside that window for the test to mean anything.
    world.StepSeconds(0.5f);
    ASSERT_TRUE(arm.charging());
    Singleton::Instance().SetInCinematic(true);
    world.StepSeconds(1);
    EXPECT_EQ(arm.nextBullet(), 1) << "the charge under way fires";
    world.StepSeconds(4);
    EXPECT_FALSE(arm.charging());
    EXPECT_EQ(arm.nextBullet(), 1) << "no new charge in the cinematic";
    Singleton::Instance().SetInCinematic(false);
    // Long enough for what is left of the timer and a full second of charge, yet too short for a
    // second shot.
    world.StepSeconds(3.2f);
    EXPECT_EQ(arm.nextBullet(), 2);
}

TEST_F(ArmTest, ItsSweepHurtsThePlayerOncePerActivation) {
    GameObject& sweep = world.Create("Sweep");
    RigidbodyDef def;
    def.isKinematic = true;
    def.useGravity = false;
    sweep.AddComponent<Rigidbody>(def);
    GameObject& box = GameObject::CreateChild("HitBox", sweep.transform());
    box.SetLayer(LayerMask::NameToLayer("Hazard"));
    box.AddComponent<SphereCollider>(2.0f).SetIsTrigger(true);
    box.SetActive(false);
    // Parent and box both start switched off, and the component gets its box and damage before the
    // first activation, which has to show the box itself.
    sweep.SetActive(false);
    auto& blow = sweep.AddComponent<ArmDamage>();
    blow.hitBox = box;
    blow.damage = 60;
    testing::HurtRecorder& player = Target({0.5f, 0, 0});
    world.Step();

    sweep.SetActive(true);
    world.StepSeconds(0.5f);
    // Comparing the whole list also proves that the step taken while the sweep was off hurt
    // nobody.
    EXPECT_EQ(player.hurts, std::vector<float>{60});
    EXPECT_FALSE(box.activeSelf()) << "the hit hides the box at once";
    world.StepSeconds(1);
    EXPECT_EQ(player.hurts.size(), 1u) << "and it shows again only when switched on again";
    // Off and on with no step between: the activation itself must arm the blow again, not time
    // spent inactive.
    sweep.SetActive(false);
    sweep.SetActive(true);
    world.StepSeconds(0.5f);
    EXPECT_EQ(player.hurts.size(), 2u);
}

// The lab's arm with the player standing right beside it: at that range its muzzle reaches
// into the player, and each bolt pushes them away along the ground; the player never ends up
// standing on the arm.
TEST(ArmInTheLab, ItsBoltsPushAPlayerBesideItAlongTheGround) {
    ::setenv("REZO_LAB", "arm", 1);
    testing::FloorScene lab(kEnemyLabSceneName, 1);
    ::unsetenv("REZO_LAB");
    lab.Step();
    std::vector<EnemyArm*> arms = FindObjectsOfType<EnemyArm>();
    ASSERT_FALSE(arms.empty());
    const Vec3 at = arms.front()->transform().position();
    GameObject& player = *GameObject::Find("Player");
    const float standing = at.y + 1;
    player.transform().SetPosition({at.x + 1.4f, standing, at.z});
    // A life of 100000, long enough to take many bolts.
    GameObject::Find("Player")->GetComponent<PlayerMovement>()->vida = 100000;
    Singleton::Instance().SetPlayerLife(100000);
    float highest = standing;
    for (float t = 0; t < 20; t += testing::TestWorld::kFrame) {
        lab.Step();
        highest = std::max(highest, player.transform().position().y);
    }
    EXPECT_LT(Singleton::Instance().PlayerLife(), 100000) << "the bolts hit";
    EXPECT_LT(highest, standing + 0.5f);
}

}  // namespace
}  // namespace rezo
