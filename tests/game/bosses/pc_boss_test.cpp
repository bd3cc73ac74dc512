// The PC boss's room as the game builds it: walking in starts the introduction's camera
// sequence; the hole cycle attacks by the phase at the moment of its attack; a line of arms
// during a camera sequence places none; a killing hit ends the fight at once and the ending
// loads the end scene, which says the run was beaten.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/core/scene_manager.h"
#include "engine/render/camera_director.h"
#include "game/bosses/pc_boss.h"
#include "game/flow/run_ending.h"

#include <algorithm>

namespace rezo::testing {
namespace {

class PCFight : public ::testing::Test {
protected:
    void SetUp() override {
        pc = &lab.Boss<PCBoss>();
        ASSERT_EQ(pc->bossPhase, 0);
        // In from the doorway.
        lab.Player().transform().SetPosition({0, 1, -10});
        ASSERT_TRUE(lab.StepUntil([&] { return pc->PlayerInRoom(); }, 1));
        ASSERT_TRUE(lab.StepUntil([&] { return pc->bossPhase == 1; }, 6));
    }
    int ArmsOut() const {
        return static_cast<int>(std::count_if(pc->Arms.begin(), pc->Arms.end(),
                                              [](const Ref<GameObject>& a) { return a && a->activeSelf(); }));
    }
    // The most arms out at once over `seconds`.
    int MostArmsOver(float seconds) {
        int most = 0;
        for (float t = 0; t < seconds; t += TestWorld::kFrame) {
            lab.Step();
            most = std::max(most, ArmsOut());
        }
        return most;
    }

    BossScene lab{"BossLab", "pc"};
    PCBoss* pc = nullptr;
};

TEST_F(PCFight, TheHoleCycleAttacksByThePhaseAtTheMomentOfItsAttack) {
    // A cycle begun in the first phase: the life crosses into the second before it attacks
    // (its camera cut left out, so the attack is not held by it).
    ASSERT_TRUE(lab.StepUntil([&] { return pc->shadowIsActive && pc->shadowFollow; }, 1));
    pc->secondPhaseStarted = true;
    pc->bossLife = 2900;
    EXPECT_EQ(MostArmsOver(3.5f), 5);
}

TEST_F(PCFight, ALineOfArmsDuringACameraSequencePlacesNoneAndTheCycleGoesOn) {
    pc->secondPhaseStarted = true;
    pc->bossLife = 2900;
    Singleton::Instance().SetInCinematic(true);
    EXPECT_EQ(MostArmsOver(6), 0);
    Singleton::Instance().SetInCinematic(false);
    EXPECT_EQ(MostArmsOver(8), 5) << "the cycle went on";
}

TEST_F(PCFight, AKillingHitEndsTheFightAtOnceAndTheEndingLoadsTheEndScene) {
    RunEnding::SetFinalBossBeaten(false);
    pc->Hurt(3000);
    EXPECT_FALSE(pc->BossIsDead());
    pc->Hurt(1000);
    EXPECT_TRUE(pc->BossIsDead()) << "without waiting for the phase rule";
    EXPECT_FALSE(pc->armHole->activeSelf());
    EXPECT_EQ(ArmsOut(), 0);
    pc->Hurt(500);
    EXPECT_FLOAT_EQ(pc->bossLife, 0) << "a hit after the death does nothing";
    ASSERT_TRUE(lab.StepUntil([&] { return SceneManager::Get().activeScene().name() == "BetaEndScene"; }, 5));
    EXPECT_NE(GameObject::Find("RunBeaten"), nullptr) << "the end scene says the run was beaten";
    EXPECT_FALSE(RunEnding::FinalBossBeaten()) << "taken by the end scene";
}

TEST(PCBossRoom, WalkingInBlendsToTheMachineWithTheGameHeldAndWakesTwoArms) {
    BossScene fresh{"BossLab", "pc", 2};
    PCBoss& boss = fresh.Boss<PCBoss>();
    CameraDirector* director = FindObjectOfType<CameraDirector>();
    ASSERT_NE(director, nullptr);
    fresh.Player().transform().SetPosition({0, 1, -10});
    ASSERT_TRUE(fresh.StepUntil([&] { return Singleton::Instance().InCinematic(); }, 1));
    EXPECT_GT(Singleton::Instance().StopTime(), 0) << "the entry holds the player";
    EXPECT_EQ(boss.bossPhase, 0);
    fresh.Seconds(2.5f);
    ASSERT_NE(director->activeCamera(), nullptr);
    EXPECT_EQ(&director->activeCamera()->gameObject(), boss.Cams[0].get());
    fresh.Seconds(1.2f);
    EXPECT_TRUE(boss.ArmsShoot[0]->activeSelf() && boss.ArmsShoot[1]->activeSelf());
    EXPECT_FALSE(boss.ArmsShoot[2]->activeSelf());
    fresh.Seconds(1.5f);
    EXPECT_FALSE(Singleton::Instance().InCinematic());
    EXPECT_EQ(director->activeCamera(), nullptr);
    EXPECT_EQ(boss.bossPhase, 1);
    EXPECT_LE(Singleton::Instance().StopTime(), 0) << "the hold is over";
    EXPECT_TRUE(Singleton::Instance().CanMove());
}

}  // namespace
}  // namespace rezo::testing
