// The scientist's lab as the game builds it: he shoots only while standing strictly between his
// two distances, holds still for 5 s when his second phase begins, Franken's life is set afresh
// when the scientist dies, and two charges of the same coil bite as one.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/bosses/franken_script.h"
#include "game/bosses/scientist_boss.h"

#include <cmath>

namespace rezo::testing {
namespace {

class ScientistFight : public ::testing::Test {
protected:
    void SetUp() override {
        scientist = &lab.Boss<ScientistBoss>();
        franken = scientist->frankenstein.get();
        ASSERT_NE(franken, nullptr);
        ASSERT_TRUE(lab.StepUntil([&] { return scientist->bossPhase == 1; }, 7));
    }
    // The scientist held where he stands and the player put `d` from him along x, at his height,
    // before every frame; returns the shots he fired meanwhile.
    int ShotsWithPlayerAt(float d, float seconds) {
        NavMeshAgent* agent = scientist->agent.get();
        if (agent) agent->SetIsStopped(true);
        const Vec3 at{0, scientist->transform().position().y, 0};
        int shots = 0;
        for (float t = 0; t < seconds; t += TestWorld::kFrame) {
            scientist->transform().SetPosition(at);
            lab.Player().transform().SetPosition(at + Vec3{d, 0, 0});
            const int before = scientist->ibullet;
            lab.Step();
            if (scientist->ibullet != before) ++shots;
        }
        return shots;
    }

    BossScene lab{"BossLab", "scientist"};
    ScientistBoss* scientist = nullptr;
    FrankenScript* franken = nullptr;
};

TEST_F(ScientistFight, ShootsOnlyStrictlyBetweenHisTwoDistances) {
    ASSERT_FLOAT_EQ(scientist->stopDistance, 9);
    ASSERT_FLOAT_EQ(scientist->retreadDistance, 5);
    struct Case {
        float d;
        bool shoots;
    };
    for (const Case c : {Case{12, false}, Case{9, false}, Case{7, true}, Case{5, false}, Case{3, false}}) {
        scientist->timeBtwShoot = 0;
        EXPECT_EQ(ShotsWithPlayerAt(c.d, 1.5f) > 0, c.shoots) << "at " << c.d;
    }
}

TEST_F(ScientistFight, NoStepOrShotInTheSecondPhaseUntilFiveSecondsInAndNoneOnceDead) {
    scientist->bossLife = scientist->scientistLife = 2400;
    lab.Step();
    ASSERT_EQ(scientist->bossPhase, 2);
    scientist->timeBtwShoot = 0;
    EXPECT_EQ(ShotsWithPlayerAt(7, 4.8f), 0) << "the pause";
    EXPECT_FALSE(scientist->backToFight);
    EXPECT_GT(ShotsWithPlayerAt(7, 1.0f), 0) << "back to the fight";
    scientist->bossLife = 1000;
    lab.Step();
    ASSERT_EQ(scientist->bossPhase, 3);
    scientist->timeBtwShoot = 0;
    EXPECT_EQ(ShotsWithPlayerAt(7, 2), 0) << "dead";
}

TEST_F(ScientistFight, FrankensLifeIsSetAtTheThirdPhaseOverEarlierDamageAndEndsTheFight) {
    scientist->bossLife = scientist->scientistLife = 2400;
    lab.Seconds(9);
    ASSERT_TRUE(franken->isAlive);
    franken->frankenLife -= 500;  // shot before the hand-over
    scientist->bossLife = 1000;
    lab.Step(2);
    ASSERT_EQ(scientist->bossPhase, 3);
    EXPECT_TRUE(scientist->scientistDead);
    EXPECT_NEAR(franken->frankenLife, 2750 * 0.3737f, 0.01f);
    EXPECT_NEAR(franken->maxFrankenLife, franken->frankenLife, 1e-4f);
    EXPECT_FLOAT_EQ(scientist->bossLife, franken->frankenLife) << "the boss's life is Franken's";
    EXPECT_EQ(scientist->BossName(), "Frankenstein");
    franken->frankenLife = 0;
    lab.Step(2);
    EXPECT_EQ(scientist->bossPhase, 4);
    EXPECT_TRUE(scientist->bossIsDead);
    EXPECT_FALSE(franken->isAlive);
    EXPECT_FALSE(scientist->IsInvoking(&ScientistBoss::ActivarTeslas)) << "the coils stop";
}

// A Franken thrown out of his lab or pressed through its floor (as a run once saw: 16 minutes of
// a shut lab with him 50 m off, sinking) is put back where he last stood and can be fought on.
TEST_F(ScientistFight, AFrankenThrownOutOfHisLabIsPutBackWhereHeStood) {
    scientist->bossLife = scientist->scientistLife = 2400;
    lab.Seconds(9);
    ASSERT_TRUE(franken->isAlive);
    for (const Vec3 throw_ : {Vec3{0, -40, 0}, Vec3{40, -1, 30}}) {
        lab.Seconds(1);
        const Vec3 stood = franken->transform().position();
        franken->transform().SetPosition(stood + throw_);
        lab.Step(2);
        const Vec3 now = franken->transform().position();
        EXPECT_NEAR(now.y, stood.y, 1.0f) << throw_.x;
        EXPECT_LT(std::hypot(now.x - stood.x, now.z - stood.z), 2.0f) << throw_.x;
    }
}

TEST_F(ScientistFight, TwoChargesOfTheSameCoilBiteAsOne) {
    GameObject* zone = scientist->ZonasDeDaño[2].get();
    ASSERT_NE(zone, nullptr);
    scientist->StartCoroutine(scientist->ActivarZonasDeDaño(2));
    scientist->StartCoroutine(scientist->ActivarZonasDeDaño(2));
    lab.Seconds(0.5f);
    EXPECT_FALSE(zone->activeSelf()) << "a second of warning";
    lab.Seconds(0.6f);
    EXPECT_TRUE(zone->activeSelf());
    // Standing in it: 25 every tenth of a second, once, not twice.
    Singleton& run = Singleton::Instance();
    lab.Player().transform().SetPosition(zone->transform().position() + Vec3{0, 1, 0});
    lab.Step();
    const float before = run.PlayerLife();
    lab.Step(6);  // a fifth of a second
    EXPECT_NEAR(before - run.PlayerLife(), 2 * 25, 25);
    lab.Player().transform().SetPosition({0, 1, -11});
    lab.Seconds(4);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_FALSE(scientist->CoilCharged(2)) << "the coil back at rest";
}

}  // namespace
}  // namespace rezo::testing
