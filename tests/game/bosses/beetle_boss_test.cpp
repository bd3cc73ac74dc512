// The beetle in its arena: only its tail takes a bullet's damage, and not during an
// interphase, and the player's own gun reaches it; the interphases (8 s, a black tail, a faster
// turn); its bursts and laser cycle, the ray hurting a player in it once; a dash at it stops
// short of its body.
#include "tests/game/bosses/boss_fixture.h"
#include "tests/support/floor_scene.h"

#include "engine/math/vector_math.h"
#include "game/bosses/beetle_boss.h"
#include "game/bosses/beetle_weak_point.h"
#include "game/player/bullet_behavior.h"
#include "game/player/player_movement.h"
#include "game/scenes/floor_scenes.h"
#include "game/templates/bullet_template.h"

#include <cmath>

namespace rezo::testing {
namespace {

class BeetleFight : public ::testing::Test {
protected:
    void SetUp() override {
        beetle = &lab.Boss<BeetleBoss>();
        ASSERT_TRUE(lab.StepUntil([&] { return beetle->bossPhase == 1; }, 4));
        tail = beetle->weakPoint.get();
        ASSERT_NE(tail, nullptr);
    }
    // A player bullet fired from `from` along `direction`.
    void Fire(const Vec3& from, const Vec3& direction) {
        BulletTemplateDef def;
        def.bullet = &BulletLibrary::Get().Require("Basic");
        def.actualBullet = {def.bullet};
        GameObject& muzzle = lab.world.Create("Muzzle");
        muzzle.transform().SetPosition(from);
        muzzle.transform().SetRotation(LookRotation(direction));
        GameObject& shot = Instantiate(*BulletTemplate(def));
        shot.GetComponent<BulletBehavior>()->InitiealizeBullet(&muzzle.transform(), &muzzle.transform());
        shot.SetActive(true);
        lab.Seconds(1.5f);
    }
    float Yaw() const { return beetle->transform().eulerAngles().y; }
    int ActiveBullets() const {
        int n = 0;
        for (const Ref<GameObject>& b : beetle->Bullets) n += b && b->activeSelf();
        return n;
    }

    BossScene lab{"BossLab", "beetle"};
    BeetleBoss* beetle = nullptr;
    BeetleWeakPoint* tail = nullptr;
};

TEST_F(BeetleFight, OnlyTheTailTakesABulletsDamageAndNotInAnInterphase) {
    // Keep the beetle still, facing +z (head north, tail south), so the shots know where its head
    // and tail are.
    beetle->rotateForce = 0;
    const Vec3 at = beetle->transform().position();
    Fire(at + Vec3{0, 0.2f, 10}, {0, 0, -1});
    EXPECT_FLOAT_EQ(beetle->bossLife, 2500) << "the head and shell take nothing";
    Fire(at + Vec3{0, 0.2f, -9}, {0, 0, 1});
    EXPECT_FLOAT_EQ(beetle->bossLife, 2490) << "the tail takes the type's damage";

    beetle->bossLife = 1250;
    lab.Step(2);
    ASSERT_EQ(beetle->bossPhase, 5);
    EXPECT_FALSE(tail->isHitable);
    EXPECT_EQ(tail->beetleRender->sharedMaterials()[1], tail->unhitMaterial) << "the tail turns black";
    beetle->rotateForce = 0;
    Fire(at + Vec3{0, 0.2f, -9}, {0, 0, 1});
    EXPECT_FLOAT_EQ(beetle->bossLife, 1250);
}

// On its floor the arena, and so the beetle, is made after the player and its bullets, so a
// bullet is told of its impact first and ends there: the tail must hear the hit all the same.
TEST(BeetleOnItsFloor, ThePlayersGunHurtsTheTail) {
    FloorScene floor(kRezoFloorSceneName, 1);
    ASSERT_TRUE(floor.Build());
    ASSERT_TRUE(floor.ReadThroughDialogue());
    Singleton& run = Singleton::Instance();
    for (int i = 0; i < 300 && (run.LoadingScreenRunning() || !run.CanMove()); ++i) floor.Step();
    BeetleBoss* beetle = FindObjectOfType<BeetleBoss>();
    ASSERT_NE(beetle, nullptr);
    GameObject& player = *GameObject::Find("Player");
    Vec3 at = beetle->transform().TransformPoint({0, 0, -12});
    at.y = player.transform().position().y;
    player.transform().SetPosition(at);
    Vec3 toward = beetle->transform().position() - at;
    toward.y = 0;
    toward = Normalized(toward);
    // The gun loads its first clip, then fires.
    for (int i = 0; i < 150; ++i) floor.Step([&](InputState& in) { in.SetStick("aim", {toward.x, toward.z}); });
    EXPECT_TRUE(Log::Contains("Tail hited"));
    EXPECT_LT(beetle->bossLife, 2500);
}

TEST_F(BeetleFight, AnInterphaseLastsEightSecondsAndTurnsFaster) {
    // The player to the east: the beetle turns to face it, at its rate times the phase's.
    lab.Player().transform().SetPosition(beetle->transform().position() + Vec3{9, 0.2f, 0});
    lab.Step();
    float before = Yaw();
    lab.Step();
    const float calm = std::fabs(Yaw() - before);
    EXPECT_NEAR(calm, 60 * TestWorld::kFrame, 0.05f);

    beetle->bossLife = 1250;
    lab.Step(2);
    ASSERT_EQ(beetle->bossPhase, 5);
    before = Yaw();
    lab.Step();
    EXPECT_NEAR(std::fabs(Yaw() - before), 1.1f * beetle->rotateForce * TestWorld::kFrame, 0.05f);

    lab.Seconds(7.8f);
    EXPECT_EQ(beetle->bossPhase, 5);
    EXPECT_FALSE(tail->isHitable);
    lab.Seconds(0.3f);
    EXPECT_EQ(beetle->bossPhase, 2);
    EXPECT_TRUE(tail->isHitable);
    EXPECT_EQ(tail->beetleRender->sharedMaterials()[1], tail->tailMaterial);
}

TEST_F(BeetleFight, FirstPhaseBurstsOfFive) {
    // The first shot a second in, then one every 0.18 s: five bullets, then a five-second pause.
    EXPECT_EQ(ActiveBullets(), 0);
    lab.Seconds(2.0f);
    EXPECT_EQ(ActiveBullets(), 5);
    EXPECT_EQ(beetle->ibullet, 0);
    EXPECT_FLOAT_EQ(beetle->burstTime, 5);
    lab.Seconds(2.5f);
    EXPECT_EQ(beetle->ibullet, 0) << "no shot during the pause";
}

TEST_F(BeetleFight, TheInterphaseLaserShowsItsOrbThenTheRayAndRepeats) {
    beetle->bossLife = 1250;
    lab.Step(2);
    ASSERT_EQ(beetle->bossPhase, 5);
    EXPECT_FALSE(beetle->rayOrb->activeSelf());
    lab.Seconds(0.6f);
    EXPECT_TRUE(beetle->rayOrb->activeSelf()) << "the orb shows first";
    EXPECT_FALSE(beetle->ray->activeSelf());
    lab.Seconds(1.0f);
    EXPECT_TRUE(beetle->ray->activeSelf());
    EXPECT_TRUE(beetle->laserIsActive);
    EXPECT_FALSE(beetle->canAttack);
    EXPECT_FLOAT_EQ(beetle->rotateForce, 80);

    ASSERT_TRUE(lab.StepUntil([&] { return !beetle->laserIsActive; }, 10.5f));
    EXPECT_FALSE(beetle->ray->activeSelf());
    EXPECT_FLOAT_EQ(beetle->rotateForce, 50);
    lab.Seconds(0.6f);
    EXPECT_FALSE(beetle->rayOrb->activeSelf());
    EXPECT_TRUE(beetle->canShootLaser);
    EXPECT_TRUE(beetle->canAttack);
    // The next laser comes by itself, within 15 s.
    EXPECT_TRUE(lab.StepUntil([&] { return beetle->rayOrb->activeSelf(); }, 15.1f));
}

TEST_F(BeetleFight, TheHummingRayHurtsAPlayerStandingInItOnce) {
    beetle->rotateForce = 0;
    beetle->timeBtwShoot = 1000;  // no bursts meanwhile
    GameObject& ray = *beetle->ray;
    ray.SetActive(true);
    GameObject& player = lab.Player();
    player.GetComponent<PlayerMovement>()->knockbackable = false;
    Vec3 in = ray.transform().position() + ray.transform().forward() * 6.0f;
    in.y = player.transform().position().y;
    player.transform().SetPosition(in);
    const float life = Singleton::Instance().PlayerLife();
    lab.Seconds(3);
    EXPECT_FLOAT_EQ(Singleton::Instance().PlayerLife(), life - 100);
}

TEST_F(BeetleFight, DeathLeavesTheWinOrb) {
    beetle->bossLife = 0;
    lab.Step(2);
    EXPECT_TRUE(beetle->bossIsDead);
    EXPECT_TRUE(Log::Contains("EL BICHO IS DEAD!!"));
    lab.Seconds(1.7f);
    for (const Ref<Collider>& c : beetle->bugColliders) EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(beetle->portal->activeSelf());
    lab.Seconds(0.4f);
    ASSERT_TRUE(beetle->portal->activeSelf());
    EXPECT_TRUE(beetle->portal->CompareTag("WinOrb"));
}

struct DashCase {
    const char* name;
    Vec3 direction;  // in the beetle's frame, which faces +z
    Vec3 land;       // where a full dash would land, in the beetle's frame
};

class DashAtTheBeetle : public BeetleFight, public ::testing::WithParamInterface<DashCase> {};

// Landing inside the beetle's body left the player to be pushed out of it, down through the
// floor, where it fell for ever.
TEST_P(DashAtTheBeetle, StopsShortOfItsBody) {
    const DashCase& c = GetParam();
    beetle->rotateForce = 0;
    Transform& body = beetle->transform();
    GameObject& player = lab.Player();
    Vec3 start = body.TransformPoint(c.land - c.direction * PlayerMovement::kDashLength);
    start.y = player.transform().position().y;
    player.transform().SetPosition(start);
    player.transform().SetRotation(LookRotation(body.TransformDirection(c.direction)));
    lab.Step(2);
    player.GetComponent<PlayerMovement>()->Dash();
    lab.Step();
    const Vec3 landed = body.InverseTransformPoint(player.transform().position());
    EXPECT_TRUE(std::fabs(landed.x) > 2.2f || std::fabs(landed.z) > 4.1f) << "outside the beetle's touch";
    for (int i = 0; i < 60; ++i) {
        lab.Step();
        ASSERT_GT(player.transform().position().y, start.y - 0.1f) << "on the floor, frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Beetle, DashAtTheBeetle,
                         ::testing::Values(DashCase{"AtTheTail", {0, 0, 1}, {0, 0, -3.4f}},
                                           DashCase{"IntoTheShellFromTheSide", {1, 0, 0}, {0, 0, 0.9f}},
                                           DashCase{"IntoTheShellFromTheHead", {0, 0, -1}, {0, 0, 1.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rezo::testing
