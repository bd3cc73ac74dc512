// The golden egg in its lab (the second floor's treasure room as the game builds it): its bar
// shows at the first hit, its portal at its destruction, once; the portal leads to the arena.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/math/vector_math.h"
#include "game/bosses/golden_egg_script.h"
#include "game/bosses/meat_boss.h"
#include "game/dungeon/arena_portal.h"
#include "game/dungeon/portal.h"
#include "game/player/bullet_behavior.h"
#include "game/templates/bullet_template.h"

namespace rezo::testing {
namespace {

TEST(GoldenEgg, ItsBarShowsAtTheFirstHitAndItsPortalAtItsDestructionOnce) {
    BossScene lab{"BossLab", "egg"};
    // The room's first-visit hint would hold the game while it is read.
    if (GameObject* hint = GameObject::Find("TreasureHint")) hint->SetActive(false);
    auto& egg = lab.Boss<GoldenEggScript>();
    lab.Step(2);
    GameObject* portal = egg.portal.get();
    ASSERT_NE(portal, nullptr);
    EXPECT_FALSE(portal->activeInHierarchy());
    EXPECT_FALSE(egg.goldenEggDiscovered);
    EXPECT_EQ(egg.bossBar.get(), nullptr);

    Bullet& basic = BulletLibrary::Get().Require("Basic");
    auto fire = [&] {
        BulletTemplateDef def;
        def.bullet = &basic;
        def.actualBullet = {def.bullet};
        def.playerBullet = true;
        GameObject& muzzle = lab.world.Create("Muzzle");
        const Vec3 at = egg.transform().position();
        muzzle.transform().SetPosition(at + Vec3(-5, 0, 0));
        muzzle.transform().SetRotation(LookRotation({1, 0, 0}));
        GameObject& shot = Instantiate(*BulletTemplate(def));
        shot.GetComponent<BulletBehavior>()->InitiealizeBullet(&muzzle.transform(), &muzzle.transform());
        shot.SetActive(true);
    };
    fire();
    ASSERT_TRUE(lab.StepUntil([&] { return egg.eggLife < GoldenEggScript::kLife; }, 2));
    lab.Step();
    EXPECT_FLOAT_EQ(egg.eggLife, GoldenEggScript::kLife - basic.damage);
    EXPECT_TRUE(egg.goldenEggDiscovered);
    ASSERT_NE(egg.bossBar.get(), nullptr) << "the bar shows at the first hit";
    EXPECT_TRUE(GameObject::Find("BossBar")->activeInHierarchy());
    EXPECT_FLOAT_EQ(egg.bossBar->fillAmount, 1.0f) << "full above 300";
    EXPECT_FALSE(portal->activeInHierarchy());

    // The last hit: the egg goes and the portal shows, once.
    egg.eggLife = basic.damage;
    fire();
    ASSERT_TRUE(lab.StepUntil([&] { return egg.eggDestroyed; }, 2));
    EXPECT_FALSE(egg.gameObject().activeSelf());
    EXPECT_TRUE(portal->activeInHierarchy());
    EXPECT_FLOAT_EQ(egg.bossBar->fillAmount, 0.0f);
    // Its destruction runs once: a portal put away afterwards stays away.
    portal->SetActive(false);
    lab.Step(3);
    EXPECT_FALSE(portal->activeInHierarchy());
    portal->SetActive(true);

    // Walking onto the portal puts the player on the meat boss's arena's own portal.
    Portal* arena = ArenaPortal::ArenaPortalOfFloor();
    ASSERT_NE(arena, nullptr);
    GameObject& player = lab.Player();
    player.transform().SetPosition(portal->transform().position() + Vec3(0, 1.02f, 0));
    ASSERT_TRUE(lab.StepUntil(
        [&] { return Distance(player.transform().position(), arena->transform().position()) < 2.5f; }, 1));
    EXPECT_TRUE(lab.StepUntil([&] { return lab.Boss<MeatBoss>().PlayerInRoom(); }, 1)) << "the fight begins";
}

}  // namespace
}  // namespace rezo::testing
