// A floor played headless: the player walks with the move stick along the navigation mesh into
// the first fighting room, whose doors close behind it; its robots are struck down through
// their own damage call, the doors open, and the walk goes on (clearing every room it crosses)
// to the end room's trigger, or past the boss guarding the end to the way out it leaves, which
// leads on to the next scene.
#include "tests/support/floor_scene.h"

#include "engine/nav/nav_mesh.h"

#include "game/bosses/boss.h"
#include "game/dungeon/door_system.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/room_script.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_fly_behavior.h"
#include "game/enemies/enemy_shoot_behavior.h"
#include "game/flow/scene_loader.h"
#include "game/scenes/floor_scenes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rezo::testing {
namespace {

class Playthrough {
public:
    Playthrough(const char* scene, uint64_t seed) : floor(scene, seed), sceneName(scene) {}

    GameObject* Player() { return GameObject::Find("Player"); }
    Vec3 Feet() {
        Vec3 p = Player()->transform().position();
        p.y = 0;
        return p;
    }
    bool OnFloor() { return floor.world().scene().name() == sceneName; }

    // One frame of walking towards `target` along the mesh; the path is planned again now and
    // then, as robots and doors may push the player off it. False once there is no path.
    bool WalkStep(const Vec3& target) {
        if (frame_++ % 10 == 0 || corners_.empty()) {
            if (!NavMesh::CalculatePath(Feet(), target, corners_)) return false;
            next_ = 1;
        }
        while (next_ < corners_.size() && Flat(corners_[next_] - Feet()) < 0.3f) ++next_;
        Vec2 stick{0, 0};
        if (next_ < corners_.size()) {
            const Vec3 d = corners_[next_] - Feet();
            const float l = Flat(d);
            stick = Vec2(d.x / l, d.z / l);
        }
        floor.Step([stick](InputState& in) { in.SetStick("move", stick); });
        return true;
    }
    static float Flat(const Vec3& d) { return glm::length(Vec2(d.x, d.z)); }

    // The rooms whose doors stand closed while robots fight in them.
    std::vector<DoorSystem*> FightingRooms() {
        std::vector<DoorSystem*> out;
        for (Module* m : floor.Rooms()) {
            for (Transform* child : m->transform().children()) {
                auto* doors = child->gameObject().GetComponent<DoorSystem>();
                if (doors && child->gameObject().activeSelf() && doors->doorsClosed) out.push_back(doors);
            }
        }
        return out;
    }
    static void StrikeDown(EnemiesGenerator& room) {
        const std::vector<Ref<GameObject>> enemies = room.EnemiesInRoom();
        for (const Ref<GameObject>& e : enemies) {
            // Only those still standing: every accepted hit on a shooter or a flyer stops time
            // for a frame, and a shooter dies at its next physics step.
            Enemy* enemy = e ? e->GetComponent<Enemy>() : nullptr;
            if (enemy && enemy->life > 0) enemy->Hurt(1e6f);
        }
    }

    FloorScene floor;
    std::string sceneName;

private:
    std::vector<Vec3> corners_;
    size_t next_ = 1;
    int frame_ = 0;
};

bool AllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& o : objects) {
        if (!o || o->activeSelf() != active) return false;
    }
    return true;
}

// Plays the first two whole floors (every room reachable) among the first seeds: whether every
// floor is whole is the reachability test's concern.
class FloorPlaythrough : public ::testing::TestWithParam<const char*> {};

TEST_P(FloorPlaythrough, FirstFightThenTheEndTriggerLeadsOn) {
    int played = 0;
    for (uint64_t seed = 1; seed <= 40 && played < 2; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Playthrough run(GetParam(), seed);
        ASSERT_TRUE(run.floor.Build());
        if (!run.floor.Unreachable().empty()) continue;
        ++played;
        ASSERT_NE(run.Player(), nullptr);
        ASSERT_TRUE(run.floor.ReadThroughDialogue()) << "the tutorial opens on its guide's conversation";

        // The first room in placement order that holds robots behind doors.
        RoomScript* first = nullptr;
        for (Module* m : run.floor.Rooms()) {
            auto* room = m->GetComponent<RoomScript>();
            auto* enemies = m->GetComponent<EnemiesGenerator>();
            if (room && enemies && !enemies->EnemiesInRoom().empty() && !room->DoorsInRoom().empty()) {
                first = room;
                break;
            }
        }
        ASSERT_NE(first, nullptr) << "no fighting room on this floor";
        auto& enemies = *first->GetComponent<EnemiesGenerator>();
        const std::vector<Ref<GameObject>> robots = enemies.EnemiesInRoom();

        // Walk in (in the tutorial the player starts inside: the room closes once it is complete).
        const Vec3 centre = FloorScene::FloorPoint(*first);
        int frames = 0;
        while (run.FightingRooms().empty() && frames++ < 1500)
            ASSERT_TRUE(run.WalkStep(centre)) << "lost the path";
        const std::vector<DoorSystem*> fighting = run.FightingRooms();
        ASSERT_EQ(fighting.size(), 1u) << "walked into no fighting room";
        ASSERT_EQ(fighting[0]->gameObject().parentObject(), &first->gameObject())
            << "the first fight is elsewhere";
        EXPECT_TRUE(AllActive(first->DoorsInRoom(), true)) << "the doors close";
        EXPECT_TRUE(AllActive(robots, true)) << "the robots wake";
        EXPECT_TRUE(Log::Contains("Entrando al cuarto"));

        // Shooters and flyers leave the room when their dying is over (two seconds, one); the
        // spawned kinds at once. All but one enemy down, the slow leavers first: the doors hold.
        // The last one down, a spawned kind: they open at once.
        std::vector<Ref<GameObject>> order = robots;
        std::stable_partition(order.begin(), order.end(), [](const Ref<GameObject>& e) {
            return e->GetComponent<EnemyShootBehavior>() || e->GetComponent<EnemyFlyBehavior>();
        });
        for (size_t i = 0; i + 1 < order.size(); ++i) order[i]->GetComponent<Enemy>()->Hurt(1e6f);
        for (int i = 0; i < 80; ++i) run.floor.Step();
        EXPECT_TRUE(AllActive(first->DoorsInRoom(), true));
        EXPECT_EQ(enemies.EnemiesInRoom().size(), 1u) << "the dead have left, the last still stands";
        order.back()->GetComponent<Enemy>()->Hurt(1e6f);
        if (!order.back()->GetComponent<EnemyShootBehavior>() && !order.back()->GetComponent<EnemyFlyBehavior>()) {
            EXPECT_TRUE(enemies.EnemiesInRoom().empty());
        } else {
            for (int i = 0; i < 80 && !enemies.EnemiesInRoom().empty(); ++i) run.floor.Step();
        }
        run.floor.Step();
        EXPECT_TRUE(AllActive(first->DoorsInRoom(), false)) << "the doors open";
        EXPECT_FALSE(fighting[0]->gameObject().activeSelf()) << "the room never closes again";

        // On to the way out, clearing whatever room the way crosses; a boss guarding the end
        // is beaten once the player is in its arena, and its way out shows.
        GameObject* way = run.floor.WayOn();
        ASSERT_NE(way, nullptr);
        const BetaEndScript* end = way->GetComponent<BetaEndScript>();
        const std::string next = end ? end->Destination() : way->CompareTag("WinOrb") ? "SamuraiFloor" : "";
        ASSERT_FALSE(next.empty());
        EXPECT_NE(next, GetParam());
        Boss* boss = FindObjectOfType<Boss>(true);
        Vec3 goal = way->transform().position();
        goal.y = 0;
        frames = 0;
        while (run.OnFloor() && frames++ < 6000) {
            for (DoorSystem* doors : run.FightingRooms()) {
                if (auto* g = doors->gameObject().parentObject()->GetComponent<EnemiesGenerator>()) {
                    Playthrough::StrikeDown(*g);
                }
            }
            // The tutorial's guide talks on the way (the map, the way on) and on the end pad.
            if (run.floor.Talking()) {
                ASSERT_TRUE(run.floor.ReadThroughDialogue());
                continue;  // the floor may have moved on while it talked
            }
            if (boss && boss->PlayerInRoom() && boss->bossLife > 0) {
                EXPECT_FALSE(way->activeSelf()) << "the way out waits for the boss's death";
                boss->bossLife = 0;
            }
            ASSERT_TRUE(run.WalkStep(goal)) << "lost the path to the way out";
        }
        EXPECT_EQ(run.floor.world().scene().name(), next);
        if (SceneLoader::IsFloorScene(next)) {
            EXPECT_TRUE(run.floor.Build()) << "the next floor assembles";
        }
    }
    EXPECT_EQ(played, 2) << "too few whole floors among the seeds";
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorPlaythrough, ::testing::Values(kRezoFloorSceneName, kTutorialSceneName),
                         FloorSceneTestName);

}  // namespace
}  // namespace rezo::testing
