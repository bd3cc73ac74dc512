// "SamuraiFloor" walked as a player would: from the pre-boss room through the doorway into the
// Oni's room (whose door closes behind), the Oni beaten, the door open and the portal taken to
// the second floor behind the loading screen.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/nav/nav_mesh.h"
#include "game/bosses/oni_boss.h"
#include "game/dungeon/boss_room.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/flow/scene_loader.h"

#include <glm/geometric.hpp>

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

}  // namespace
}  // namespace rezo::testing
