// The Oni on its tiles: a charge runs straight until a wall stops it, a smash drops its tile
// 3 s later, the armour breaks off at its life marks, the collapse at 10 % brings the room back,
// a fallen Oni neither hurts nor blocks, and a fall through the floor opens the game-over menu,
// whose second chance comes once a run; standing between the camera and the player, it fades.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/bosses/oni_boss.h"
#include "game/bosses/oni_floor_controller.h"
#include "game/ui/game_over_menu.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace rezo::testing {
namespace {

class OniFight : public ::testing::Test {
protected:
    void SetUp() override {
        oni = &lab.Boss<OniBoss>();
        tiles = oni->floor.get();
        ASSERT_NE(tiles, nullptr);
        ASSERT_TRUE(lab.StepUntil([&] { return oni->bossPhase == 1; }, 4));
        ASSERT_TRUE(Singleton::Instance().IsInOniRoom());
    }
    // Where the arena's centre is; the tiles lie around it.
    Vec3 Centre() const { return tiles->transform().position(); }
    bool WallsSolid() const {
        for (const Ref<GameObject>& w : oni->walls) {
            for (Collider* c : w->GetComponents<Collider>()) {
                if (c->isTrigger()) return false;
            }
        }
        return true;
    }

    BossScene lab{"BossLab", "oni"};
    OniBoss* oni = nullptr;
    OniFloorController* tiles = nullptr;
};

TEST_F(OniFight, ItFadesOnlyWhileItStandsBetweenTheCameraAndThePlayer) {
    // The camera looks north from behind the player; the head is taller than the Oni's capsule.
    MeshRenderer* head = oni->transform().Find("Hips/Torso/Head")->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(head, nullptr);
    const MaterialRef solid = head->sharedMaterial();
    struct Case {
        const char* where;
        Vec3 player;
        bool hidden;
    };
    const Case cases[] = {
        {"right behind it", {0, 1.2f, 1.5f}, true},
        {"in front of it", {0, 1.2f, -3}, false},
        {"beside it", {6, 1.2f, 0}, false},
        {"behind it again", {0, 1.2f, 1.5f}, true},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 40; ++i) {  // the camera settles behind the player
            oni->transform().SetPosition(Centre() + Vec3{0, 1, 0});
            lab.Player().transform().SetPosition(Centre() + c.player);
            lab.Step();
        }
        const MaterialRef now = head->sharedMaterial();
        if (c.hidden) {
            EXPECT_EQ(now->shader().kind(), ShaderKind::Transparent) << c.where;
            EXPECT_LT(now->color().a, 0.5f) << c.where;
        } else {
            EXPECT_EQ(now, solid) << c.where;
        }
    }
}

TEST_F(OniFight, AChargeRunsStraightUntilAWallStopsIt) {
    EXPECT_FALSE(WallsSolid()) << "the walls let things through during the fight";
    oni->bossLife = 2400;
    lab.Step();
    ASSERT_EQ(oni->bossPhase, 2);
    oni->transform().SetPosition(Centre() + Vec3{6, 1, 0});
    lab.Player().transform().SetPosition(Centre() + Vec3{-6, 1.2f, 0});
    oni->InitOniMadAttack();
    ASSERT_TRUE(oni->madAttackActive);
    lab.Step(2);  // the first frame turns it to the player; then the way is set
    // The player steps out of the line: the charge goes on without it.
    lab.Player().transform().SetPosition(Centre() + Vec3{0, 1.2f, 9});
    ASSERT_TRUE(lab.StepUntil([&] { return !oni->madAttackActive; }, 6));
    const float x = oni->transform().position().x - Centre().x;
    EXPECT_LT(x, -8.5f) << "it ran across the floor";
    EXPECT_GT(x, -12.5f) << "the west wall stopped it";
    EXPECT_FLOAT_EQ(oni->walkSpeed, 3);
    EXPECT_TRUE(oni->canAttack);
}

TEST_F(OniFight, ASmashDropsItsTileThreeSecondsLater) {
    oni->bossLife = 1500;
    lab.Step();
    ASSERT_EQ(oni->bossPhase, 3);
    // A second to the first floor attack, a second of smoke, two on the tile, then the leap.
    ASSERT_TRUE(lab.StepUntil([&] { return tiles->tilesAvailable.size() == 8; }, 7));
    int struck = -1;
    for (int i = 0; i < 9; ++i) {
        if (!tiles->CheckIndex(i)) struck = i;
    }
    GameObject& tile = *tiles->floorTiles[static_cast<size_t>(struck)];
    EXPECT_TRUE(tile.activeSelf());
    lab.Seconds(2.85f);
    EXPECT_TRUE(tile.activeSelf());
    lab.Seconds(0.2f);
    EXPECT_FALSE(tile.activeSelf()) << "gone 3 s after the blow";
    // Meanwhile the Oni has left the struck tile for a standing one.
    const Vec3 at = oni->transform().position();
    const Vec3 struckCentre = oni->TilePosition(struck)->position();
    EXPECT_GT(std::max(std::abs(at.x - struckCentre.x), std::abs(at.z - struckCentre.z)), 4.0f);
}

TEST_F(OniFight, ArmourBreaksAtItsMarksAndTheCollapseRestoresTheRoom) {
    oni->bossLife = 1500;
    lab.Step();
    ASSERT_EQ(oni->bossPhase, 3);
    auto on = [&](int i) { return oni->oniArmor[static_cast<size_t>(i)]->activeSelf(); };
    oni->bossLife = 1261;
    lab.Step();
    EXPECT_TRUE(on(0));
    oni->bossLife = 1260;
    lab.Step();
    EXPECT_FALSE(on(0));
    EXPECT_TRUE(on(1));
    oni->bossLife = 945;
    lab.Step();
    EXPECT_FALSE(on(1));
    oni->bossLife = 316;
    lab.Step();
    EXPECT_TRUE(on(3));
    EXPECT_FALSE(oni->almostDead);
    EXPECT_FALSE(WallsSolid());

    oni->bossLife = 315;
    lab.Step();
    EXPECT_FALSE(on(3));
    EXPECT_TRUE(oni->almostDead);
    EXPECT_FALSE(Singleton::Instance().IsInOniRoom());
    EXPECT_TRUE(WallsSolid());
    EXPECT_TRUE(oni->roomFloor->GetComponent<Renderer>()->enabled());
    EXPECT_FALSE(oni->IsInvoking()) << "no more charges or floor attacks";
    EXPECT_EQ(oni->bossPhase, 3);
    oni->bossLife = 0;
    lab.Step();
    EXPECT_TRUE(oni->bossIsDead);
}

TEST_F(OniFight, FallenItNeitherHurtsNorBlocksTheWayOut) {
    oni->bossLife = 0;  // from above the collapse: no collapse first
    lab.Step(2);
    ASSERT_TRUE(oni->bossIsDead);
    const float life = Singleton::Instance().PlayerLife();
    lab.Player().transform().SetPosition(oni->transform().position() + Vec3{0, 0.2f, 0.5f});
    lab.Seconds(0.5f);
    EXPECT_FLOAT_EQ(Singleton::Instance().PlayerLife(), life);
    for (Collider* c : oni->gameObject().GetComponents<Collider>()) EXPECT_FALSE(c->enabled());
}

TEST_F(OniFight, AFallOpensTheGameOverMenuAndItsSecondChanceComesOnce) {
    auto* menu = FindObjectOfType<GameOverMenu>();
    ASSERT_NE(menu, nullptr);
    // Seven tiles struck and fallen: two stand.
    for (int i = 0; i < 7; ++i) tiles->DestroyFloorTile(i);
    lab.Seconds(3.1f);
    ASSERT_EQ(tiles->tilesAvailable.size(), 2u);

    GameObject& player = lab.Player();
    player.transform().SetPosition(Centre() + Vec3{-8, -4, -8});
    lab.Step(2);
    ASSERT_TRUE(menu->gameOverUI->activeSelf());
    EXPECT_TRUE(menu->adButton->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_EQ(oni->bossPhase, 5) << "the Oni waits";

    // A key or pad player clicks the focus, which opens on Continue.
    auto focused = [&]() -> Button* {
        lab.Step();
        return UiSystem::Get().selected();
    };
    Button* focus = focused();
    ASSERT_EQ(focus, menu->adButton->GetComponent<Button>());
    focus->Click();
    EXPECT_FALSE(menu->gameOverUI->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Singleton::Instance().RewardAdUsed());
    EXPECT_FLOAT_EQ(Singleton::Instance().PlayerLife(), 450);
    ASSERT_EQ(tiles->tilesAvailable.size(), 3u);
    // The player stands on the safest standing tile: clear of the Oni, with no other such tile
    // having more standing neighbours to land on.
    const Vec3 p = player.transform().position();
    const float spacing = oni->TileSpacing();
    auto level = [](Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); };
    auto neighbours = [&](int i) {
        int n = 0;
        for (int j : tiles->tilesAvailable) n += j != i && level(oni->TilePosition(i)->position(), oni->TilePosition(j)->position()) < spacing * 1.2f;
        return n;
    };
    int on = -1;
    for (int i : tiles->tilesAvailable) {
        if (level(p, oni->TilePosition(i)->position()) < 0.01f) on = i;
    }
    ASSERT_GE(on, 0) << "on a standing tile";
    EXPECT_TRUE(tiles->floorTiles[static_cast<size_t>(on)]->activeSelf());
    EXPECT_GE(level(p, oni->transform().position()), spacing * 0.75f) << "clear of the Oni";
    for (int i : tiles->tilesAvailable) {
        if (level(oni->TilePosition(i)->position(), oni->transform().position()) >= spacing * 0.75f) {
            EXPECT_LE(neighbours(i), neighbours(on)) << "tile " << i;
        }
    }
    EXPECT_EQ(oni->bossPhase, 1);
    lab.Step(10);
    EXPECT_GT(player.transform().position().y, -0.5f) << "it stands on the tile";

    // A second fall: the menu again, without its second chance.
    player.transform().SetPosition(Centre() + Vec3{-8, -4, -8});
    lab.Step(2);
    ASSERT_TRUE(menu->gameOverUI->activeSelf());
    EXPECT_FALSE(menu->adButton->activeSelf());
    menu->ContinueGame();
    EXPECT_TRUE(menu->gameOverUI->activeSelf()) << "no second chance twice in a run";
    EXPECT_LT(player.transform().position().y, -1);

    // Menu (where the focus now opens, Continue being put away) leaves the floor and gives the
    // next run its second chance back.
    focus = focused();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->gameObject().name(), "MenuButton");
    focus->Click();
    EXPECT_FALSE(Singleton::Instance().RewardAdUsed());
    EXPECT_FALSE(Singleton::Instance().IsInOniRoom());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    lab.Step();
    EXPECT_NE(lab.world.scene().name(), "BossLab");
}

TEST_F(OniFight, TilesBroughtBackByTheSecondChanceOutlastTheirPendingDrop) {
    auto* menu = FindObjectOfType<GameOverMenu>();
    ASSERT_NE(menu, nullptr);
    // Seven tiles struck and the player falls before they drop: the second chance may bring back
    // a tile whose drop is still on its way.
    for (int i = 0; i < 7; ++i) tiles->DestroyFloorTile(i);
    lab.Seconds(0.5f);
    GameObject& player = lab.Player();
    player.transform().SetPosition(Centre() + Vec3{-8, -4, -8});
    lab.Step(2);
    ASSERT_TRUE(menu->gameOverUI->activeSelf());
    menu->ContinueGame();
    ASSERT_EQ(tiles->tilesAvailable.size(), 3u);
    lab.Seconds(3.5f);
    for (int i : tiles->tilesAvailable) {
        EXPECT_TRUE(tiles->floorTiles[static_cast<size_t>(i)]->activeSelf()) << "tile " << i << " stands";
    }
    for (int i = 0; i < 9; ++i) {
        if (!tiles->CheckIndex(i)) {
            EXPECT_FALSE(tiles->floorTiles[static_cast<size_t>(i)]->activeSelf()) << "tile " << i;
        }
    }
    EXPECT_GT(player.transform().position().y, -0.5f) << "the player stays on the tile it was put on";
}

}  // namespace
}  // namespace rezo::testing
