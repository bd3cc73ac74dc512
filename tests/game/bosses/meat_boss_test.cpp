// The meat boss in its lab arena (the game's own template and room), and its smears.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/math/vector_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/bosses/meat_boss.h"
#include "game/bosses/meat_boss_trace.h"
#include "game/player/bullet_behavior.h"
#include "game/templates/bosses/meat_template.h"
#include "game/templates/bullet_template.h"

#include <cmath>

namespace rezo::testing {
namespace {

float Yaw(const MeatBoss& meat) { return meat.transform().eulerAngles().y; }

float YawDelta(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

// The lab with the fight not yet begun: its door sensor put away, so the boss waits in phase 0.
struct WaitingLab {
    WaitingLab() {
        if (GameObject* sensor = GameObject::Find("DoorSensor")) sensor->SetActive(false);
        meat = &lab.Boss<MeatBoss>();
    }
    void Fire(const Vec3& from, const Vec3& direction) {
        BulletTemplateDef def;
        def.bullet = &BulletLibrary::Get().Require("Basic");
        def.actualBullet = {def.bullet};
        def.playerBullet = true;
        GameObject& muzzle = lab.world.Create("Muzzle");
        muzzle.transform().SetPosition(from);
        muzzle.transform().SetRotation(LookRotation(direction));
        GameObject& shot = Instantiate(*BulletTemplate(def));
        shot.GetComponent<BulletBehavior>()->InitiealizeBullet(&muzzle.transform(), &muzzle.transform());
        shot.SetActive(true);
    }
    BossScene lab{"BossLab", "meat"};
    MeatBoss* meat = nullptr;
};

struct PhaseCase {
    float life;
    int phase;
};

class MeatPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(MeatPhases, TheBaseRuleAtItsThresholds) {
    WaitingLab lab;
    lab.lab.Step();
    EXPECT_FLOAT_EQ(lab.meat->secondPhaseLife, 1875);
    EXPECT_FLOAT_EQ(lab.meat->thirdPhaseLife, 500);
    lab.meat->bossLife = GetParam().life;
    lab.lab.Step();
    EXPECT_EQ(lab.meat->bossPhase, GetParam().phase) << GetParam().life;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, MeatPhases,
                         ::testing::Values(PhaseCase{1876, 0}, PhaseCase{1875, 2}, PhaseCase{501, 2}, PhaseCase{500, 3},
                                           PhaseCase{1, 3}, PhaseCase{0, 4}));

// Before the fight a push into a wall is no bounce, and the bullets still hurt; a spin needs a
// phase of the fight too.
TEST(MeatBoss, PhaseZeroNeverBouncesNorSpinsButBulletsHurt) {
    WaitingLab lab;
    MeatBoss& meat = *lab.meat;
    lab.lab.Step();
    const float yaw = Yaw(meat);
    meat.isBouncing = true;
    meat.meatBody->SetVelocity({0, 0, -9});
    lab.lab.Seconds(2.5f);
    EXPECT_EQ(meat.bossPhase, 0);
    EXPECT_LT(YawDelta(Yaw(meat), yaw), 0.01f) << "no spin before the fight";
    EXPECT_GT(meat.meatBody->velocity().z, -0.5f) << "stopped by the wall";
    EXPECT_LT(meat.meatBody->velocity().z, 0.5f) << "not sent back off it";
    EXPECT_LT(meat.transform().position().z, -10.0f);

    const Vec3 at = meat.transform().position();
    lab.Fire(at + Vec3(-8, 0.2f, 0), {1, 0, 0});
    EXPECT_TRUE(lab.lab.StepUntil([&] { return meat.bossLife < 2500; }, 2));
    EXPECT_FLOAT_EQ(meat.bossLife, 2500 - BulletLibrary::Get().Require("Basic").damage);
}

// A contact while it aims (here: a wall it is put against) sends it off with the last velocity it
// had while bouncing, reflected off the wall; it spins only while bouncing.
TEST(MeatBoss, AContactDuringTheAimSendsItOffWithTheStoredVelocityReflected) {
    BossScene lab{"BossLab", "meat"};
    MeatBoss& meat = lab.Boss<MeatBoss>();
    ASSERT_TRUE(lab.StepUntil([&] { return meat.aiming(); }, 5));
    EXPECT_FALSE(meat.isBouncing);
    GameObject* line = meat.aimTelegraph.get();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->activeInHierarchy()) << "the launch line glows while it aims";
    // Aiming, it faces the player and does not spin.
    lab.Seconds(0.5f);
    const Vec3 to = lab.Player().transform().position() - meat.transform().position();
    EXPECT_LT(YawDelta(Yaw(meat), glm::degrees(std::atan2(to.x, to.z))), 2.0f);

    meat.lastFrameVelocity = {3, 0, 4};
    // Its body's edge just into the east wall (inner face at x = 14.5).
    meat.transform().SetPosition({14.5f - 1.8f, meat.transform().position().y, 0});
    ASSERT_TRUE(lab.StepUntil([&] { return meat.isBouncing; }, 0.5f));
    const Vec3 v = meat.meatBody->velocity();
    EXPECT_NEAR(v.x, -3, 0.3f);
    EXPECT_NEAR(v.z, 4, 0.3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);

    // Bouncing, it spins at 40 degrees a second.
    const float before = Yaw(meat);
    lab.Seconds(0.5f);
    ASSERT_TRUE(meat.isBouncing);
    EXPECT_NEAR(YawDelta(Yaw(meat), before), 20, 2.5f);
}

// A smear hurts (its trigger on) for 0.5 s and the fade to half, and is gone about 3.36 s after
// it was laid.
TEST(MeatBossTrace, HurtsWhileFreshThenFadesAndGoes) {
    TestWorld world;
    GameObject& trace = Instantiate(*MeatTraceTemplate(), {0, 0.01f, 0}, Euler({90, 30, 0}));
    Ref<GameObject> kept(trace);
    auto* smear = trace.GetComponent<MeatBossTrace>();
    Collider* volume = smear->traceCollider.get();
    ASSERT_NE(volume, nullptr);
    double off = -1, gone = -1;
    for (double t = 0; t < 5 && gone < 0; t += TestWorld::kFrame) {
        world.Step();
        if (!kept) {
            gone = t;
        } else if (off < 0 && !volume->enabled()) {
            off = t;
        }
    }
    EXPECT_NEAR(off, 0.5 + 0.5 / 0.35, 0.1);
    EXPECT_NEAR(gone, 0.5 + 1 / 0.35, 0.1);
}

}  // namespace
}  // namespace rezo::testing
