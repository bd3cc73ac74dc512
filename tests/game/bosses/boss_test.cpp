// The boss base as the Oni runs it: the phase rule at its exact thresholds, a hit that jumps a
// phase, damage from a bullet's own type, damage before the player has come in, and the boss
// room's doors, which hold until the boss is dead.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/math/vector_math.h"
#include "game/bosses/oni_boss.h"
#include "game/dungeon/boss_room.h"
#include "game/dungeon/door_system.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/dungeon/portal_behavior.h"
#include "game/player/bullet_behavior.h"
#include "game/templates/bullet_template.h"

namespace rezo::testing {
namespace {

struct PhaseCase {
    float life;
    int phase;
};

class BossPhaseRule : public ::testing::TestWithParam<PhaseCase> {};

// The Oni's thresholds are 2520 (80 %) and 1575 (50 %); above the second the first phase holds.
TEST_P(BossPhaseRule, PhaseFollowsTheLifeAtTheThresholds) {
    BossScene lab("BossLab", "oni");
    auto& oni = lab.Boss<OniBoss>();
    ASSERT_TRUE(lab.StepUntil([&] { return oni.bossPhase == 1; }, 4));
    oni.bossLife = GetParam().life;
    lab.Step();
    EXPECT_EQ(oni.bossPhase, GetParam().phase);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, BossPhaseRule,
                         ::testing::Values(PhaseCase{2521, 1}, PhaseCase{2520, 2}, PhaseCase{1576, 2},
                                           PhaseCase{1575, 3}, PhaseCase{0.5f, 3}, PhaseCase{0, 4},
                                           PhaseCase{-40, 4}));

TEST(BossTest, OneHitFromTheFirstPhaseToTheThirdSkipsTheSecondSetUp) {
    BossScene lab("BossLab", "oni");
    auto& oni = lab.Boss<OniBoss>();
    ASSERT_TRUE(lab.StepUntil([&] { return oni.bossPhase == 1; }, 4));
    EXPECT_EQ(oni.bossBar.get() != nullptr, true) << "the bar is taken when the first phase starts";
    oni.bossLife = 1500;
    lab.Step();
    EXPECT_EQ(oni.bossPhase, 3);
    EXPECT_TRUE(oni.thirdPhaseStarted);
    EXPECT_FALSE(oni.secondPhaseStarted);
    EXPECT_TRUE(oni.oniArmor[2]->activeSelf()) << "the second phase's armour piece stays on";
    lab.Step();
    EXPECT_NEAR(oni.bossBar->fillAmount, 1500.0f / 3150.0f, 1e-4f);
}

// A player bullet flying into the Oni before the player has come in: the bullet type's damage
// comes off its life, and a blow that crosses a threshold moves the phase with no introduction.
TEST(BossTest, BulletDamageBeforeThePlayerEnters) {
    BossScene floor("SamuraiFloor", "");
    auto& oni = floor.Boss<OniBoss>();
    floor.Step(5);
    ASSERT_FALSE(oni.PlayerInRoom());

    BulletTemplateDef def;
    def.bullet = &BulletLibrary::Get().Require("Basic");
    def.actualBullet = {def.bullet};
    def.playerBullet = true;
    GameObject& muzzle = floor.world.Create("Muzzle");
    const Vec3 at = oni.transform().position();
    muzzle.transform().SetPosition(at + Vec3{0, 1.6f, -6});
    muzzle.transform().SetRotation(LookRotation({0, 0, 1}));
    GameObject& shot = Instantiate(*BulletTemplate(def));
    auto* bullet = shot.GetComponent<BulletBehavior>();
    bullet->InitiealizeBullet(&muzzle.transform(), &muzzle.transform());
    shot.SetActive(true);
    EXPECT_TRUE(floor.StepUntil([&] { return oni.bossLife < 3150; }, 2));
    EXPECT_FLOAT_EQ(oni.bossLife, 3150 - def.bullet->damage);

    oni.bossLife = 2000;
    floor.Step(2);
    EXPECT_EQ(oni.bossPhase, 2);
    EXPECT_FALSE(oni.introStarted);
    EXPECT_FALSE(Singleton::Instance().IsInOniRoom());
}

// The Oni's floor as the run reaches it: walking into the arena closes its door, the fight
// hides the pre-boss room, the door holds until the Oni is dead and the portal on shows then.
TEST(BossTest, TheBossRoomLocksUntilTheBossDiesAndThenShowsItsWayOut) {
    BossScene floor("SamuraiFloor", "");
    auto& oni = floor.Boss<OniBoss>();
    auto* generator = FindObjectOfType<DungeonGenerator>();
    ASSERT_TRUE(floor.StepUntil([&] { return generator->finished; }, 2));
    floor.Step(3);
    auto* room = oni.GetComponentInParent<BossRoom>();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->DoorsInRoom().size(), 1u);
    GameObject& door = *room->DoorsInRoom().front();
    EXPECT_FALSE(door.activeSelf()) << "open until the player walks in";

    floor.Player().transform().SetPosition(room->transform().position() + Vec3{0, 0.2f, -7});
    ASSERT_TRUE(floor.StepUntil([&] { return oni.PlayerInRoom(); }, 1));
    EXPECT_TRUE(door.activeSelf());
    floor.Step(2);
    EXPECT_TRUE(oni.introStarted);
    EXPECT_FALSE(generator->_preBossRoom->activeSelf()) << "the pre-boss room is hidden";

    floor.Seconds(4);
    EXPECT_TRUE(door.activeSelf()) << "locked while the Oni lives";
    oni.bossLife = 0;
    floor.Step(2);
    EXPECT_TRUE(oni.bossIsDead);
    EXPECT_FALSE(door.activeSelf()) << "open once it is dead";
    EXPECT_FALSE(oni.portal->activeSelf());
    floor.Seconds(Boss::kPortalDelay + 0.1f);
    ASSERT_TRUE(oni.portal->activeSelf());
    EXPECT_EQ(oni.portal->GetComponent<PortalBehavior>()->sceneName, "REZO 2 Floor");
}

}  // namespace
}  // namespace rezo::testing
