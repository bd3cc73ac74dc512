// "SamuraiFloor" walked as a player would: from the pre-boss room through the doorway into the
// Oni's room (whose door closes behind), the Oni beaten, the door open and the portal taken to
// the second floor behind the loading screen.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/nav/nav_mesh.h"
#include "game/bosses/oni_boss.h"
#include "game/bosses/oni_floor_controller.h"
#include "game/dungeon/boss_room.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/flow/scene_loader.h"
#include "game/player/player_movement.h"
#include "game/ui/game_over_menu.h"
#include "game/ui/menu_pausa.h"
#include "engine/core/time.h"

#include <glm/geometric.hpp>

#include <functional>
#include <vector>

namespace rezo::testing {
namespace {

// Walks the player towards `target` along the navigation mesh for one frame.
class Walker : public FrameSystem {
public:
    Vec3 target{0, 0, 0};
    bool lost = false;
    void PollInput() override {
        GameObject* player = GameObject::Find("Player");
        if (!player) return;
        Vec3 feet = player->transform().position();
        feet.y = 0;
        std::vector<Vec3> corners;
        Vec2 stick{0, 0};
        if (!NavMesh::CalculatePath(feet, target, corners)) {
            lost = true;
        } else if (corners.size() > 1) {
            const Vec3 d = corners[1] - feet;
            const float l = glm::length(Vec2(d.x, d.z));
            if (l > 1e-3f) stick = Vec2(d.x / l, d.z / l);
        }
        InputState::Get().SetStick("move", stick);
    }
};

TEST(SamuraiFloorTest, FromThePreBossRoomPastTheOniToTheSecondFloor) {
    BossScene floor("SamuraiFloor", "");
    auto& oni = floor.Boss<OniBoss>();
    auto* generator = FindObjectOfType<DungeonGenerator>();
    ASSERT_TRUE(floor.StepUntil([&] { return generator->finished && NavMesh::exists(); }, 3));
    auto* room = oni.GetComponentInParent<BossRoom>();
    Walker walker;
    floor.world.runtime().AddSystem(&walker);
    walker.target = room->transform().position() + Vec3{0, 0, -4};
    walker.target.y = 0;
    const bool entered = floor.StepUntil([&] { return oni.PlayerInRoom() || walker.lost; }, 12);
    floor.world.runtime().RemoveSystem(&walker);
    floor.world.input().SetStick("move", {0, 0});
    ASSERT_TRUE(entered);
    ASSERT_FALSE(walker.lost);
    EXPECT_TRUE(room->DoorsInRoom().front()->activeSelf()) << "the door closes behind the player";
    floor.Step(2);
    EXPECT_TRUE(Singleton::Instance().IsInOniRoom());

    oni.bossLife = 0;
    ASSERT_TRUE(floor.StepUntil([&] { return oni.portal->activeSelf(); }, 3));
    EXPECT_FALSE(room->DoorsInRoom().front()->activeSelf());
    // The portal dissolves the player standing in it for 2 s, then the floor loads behind the
    // loading screen.
    floor.Player().transform().SetPosition(oni.portal->transform().position() + Vec3{0, 1, 0});
    floor.Seconds(1.5f);
    EXPECT_TRUE(Singleton::Instance().IsDisolving());
    EXPECT_EQ(floor.world.scene().name(), "SamuraiFloor");
    ASSERT_TRUE(floor.StepUntil([&] { return floor.world.scene().name() == "REZO 2 Floor"; }, 1));
    EXPECT_TRUE(Singleton::Instance().LoadingScreenRunning());
    const SceneLoader* loader = SceneLoader::Find();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->showing());
}

// "SamuraiFloor" up to the Oni's first phase: the player walked from the pre-boss room through
// the doorway to a spot just inside the Oni's room, where it stands.
class OniOnItsFloor : public ::testing::Test {
protected:
    void SetUp() override {
        oni = &floor.Boss<OniBoss>();
        auto* generator = FindObjectOfType<DungeonGenerator>();
        ASSERT_TRUE(floor.StepUntil([&] { return generator->finished && NavMesh::exists(); }, 3));
        room = oni->GetComponentInParent<BossRoom>();
        door = room->DoorsInRoom().front().get();
        // Just inside the doorway: a metre and a half from the door towards the room's middle.
        Vec3 in = room->transform().position() - door->transform().position();
        in.y = 0;
        inside = door->transform().position() + glm::normalize(in) * 1.5f;
        inside.y = 0;
        Walker walker;
        floor.world.runtime().AddSystem(&walker);
        walker.target = room->transform().position() + Vec3{0, 0, -4};
        walker.target.y = 0;
        floor.StepUntil([&] { return oni->PlayerInRoom() || walker.lost; }, 12);
        walker.target = inside;
        floor.StepUntil([&] {
            const Vec3 p = floor.Player().transform().position();
            return glm::length(Vec2(p.x - inside.x, p.z - inside.z)) < 0.3f || walker.lost;
        }, 4);
        floor.world.runtime().RemoveSystem(&walker);
        floor.world.input().SetStick("move", {0, 0});
        ASSERT_FALSE(walker.lost);
        ASSERT_TRUE(floor.StepUntil([&] { return oni->bossPhase == 1; }, 5));
        menu = FindObjectOfType<GameOverMenu>();
        ASSERT_NE(menu, nullptr);
        floor.world.runtime().AddSystem(&feeder);
    }
    // A life that outlasts the test's blows.
    void Sturdy() {
        floor.Player().GetComponent<PlayerMovement>()->vida = 100000;
        Singleton::Instance().SetPlayerLife(100000);
    }
    void TearDown() override { floor.world.runtime().RemoveSystem(&feeder); }
    // One frame with `feed` applied to its input, then one to let go.
    void Press(std::function<void(InputState&)> feed) {
        feeder.next = std::move(feed);
        floor.Step();
        floor.Step();
    }
    void Press(Key key) {
        Press([key](InputState& in) { in.SetKey(key, true); });
        floor.world.input().SetKey(key, false);
    }
    void PressPause() {
        Press([](InputState& in) { in.PressControl("pause"); });
    }
    struct Feeder : FrameSystem {
        std::function<void(InputState&)> next;
        void PollInput() override {
            if (next) next(InputState::Get());
            next = {};
        }
    } feeder;
    // Drops the player below the tiles, as a fall through them would.
    void Fall() {
        floor.Player().transform().SetPosition(oni->floor->transform().position() + Vec3{0, -4, 0});
        floor.Step(2);
        ASSERT_TRUE(menu->showing());
    }

    BossScene floor{"SamuraiFloor", ""};
    OniBoss* oni = nullptr;
    BossRoom* room = nullptr;
    GameObject* door = nullptr;
    GameOverMenu* menu = nullptr;
    Vec3 inside{0, 0, 0};
};

// The Oni walks up to a player who stands just inside the door and slashes again and again: the
// blows push the player about the arena, never out through the doorway or over the hidden walls
// into the void, so no fall ends the fight.
TEST_F(OniOnItsFloor, ItsSlashesNeverThrowThePlayerOutOfTheArena) {
    Sturdy();
    const float before = Singleton::Instance().PlayerLife();
    float lowest = 1e9f;
    for (float t = 0; t < 20; t += TestWorld::kFrame) {
        floor.Step();
        lowest = std::min(lowest, floor.Player().transform().position().y);
    }
    EXPECT_LT(Singleton::Instance().PlayerLife(), before) << "the Oni's blows landed";
    EXPECT_GT(lowest, -0.5f) << "the player fell out of the arena";
    EXPECT_FALSE(menu->showing());
}

// Continue after a fall: the player is put on a standing tile away from the Oni and, standing
// still there, is not thrown off again.
TEST_F(OniOnItsFloor, ContinuePutsThePlayerWhereTheOniCannotThrowThemOffAgain) {
    Sturdy();
    Fall();
    menu->ContinueGame();
    const Vec3 p = floor.Player().transform().position(), o = oni->transform().position();
    EXPECT_GE(glm::length(Vec2(p.x - o.x, p.z - o.z)), oni->TileSpacing() * 0.75f) << "clear of the Oni";
    float lowest = 1e9f;
    for (float t = 0; t < 10; t += TestWorld::kFrame) {
        floor.Step();
        lowest = std::min(lowest, floor.Player().transform().position().y);
    }
    EXPECT_GT(lowest, -0.5f);
    EXPECT_FALSE(menu->showing());
}

// Every way out of the fight and of its game-over menu leaves the run's cinematic, Oni-room and
// time flags as a new scene needs them.
TEST_F(OniOnItsFloor, TheTKeyOverTheGameOverMenuLoadsTheTutorialAtFullSpeed) {
    Fall();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    Press(Key::T);
    ASSERT_TRUE(floor.StepUntil([&] { return floor.world.scene().name() == "Tutorial"; }, 30));
    floor.Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Singleton::Instance().IsInOniRoom());
}

TEST_F(OniOnItsFloor, TheGameOverMenuKeepsItsTimeThroughThePauseKey) {
    Fall();
    PressPause();
    PressPause();
    EXPECT_TRUE(menu->showing());
    EXPECT_FALSE(MenuPausa::GameIsPaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f) << "still the game-over menu's slow time";
    menu->ContinueGame();
    floor.Step(10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_GT(floor.Player().transform().position().y, -0.5f) << "back on the tiles";
}

TEST_F(OniOnItsFloor, PauseThenMenuLeavesTheFightBehind) {
    PressPause();
    ASSERT_TRUE(MenuPausa::GameIsPaused);
    FindObjectOfType<MenuPausa>()->LoadMenu("Menu");
    floor.Step();
    EXPECT_EQ(floor.world.scene().buildIndex(), 0);
    EXPECT_FALSE(Singleton::Instance().IsInOniRoom());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(OniOnItsFloor, ADeathInTheFightLeavesItBehind) {
    Singleton::Instance().SetPlayerLife(0);
    ASSERT_TRUE(floor.StepUntil([&] { return floor.world.scene().name() == "BetaEndScene"; }, 3));
    EXPECT_FALSE(Singleton::Instance().IsInOniRoom());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace rezo::testing
