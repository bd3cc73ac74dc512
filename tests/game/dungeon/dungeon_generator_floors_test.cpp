// The game's three floors as their generator builds them, over many seeds: the player starts in a
// room with a fight one hall away, and every way from the start room to the end (the end pad's
// room, or the boss's arena) passes through at least two rooms whose doors lock on their enemies.
#include "tests/support/floor_scene.h"

#include "game/dungeon/door_system.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/room_script.h"
#include "game/scenes/floor_scenes.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <map>
#include <vector>

namespace rezo::testing {
namespace {

constexpr uint64_t kSeeds = 100;

// A room that fights: its doors lock (a door sensor and doors in joined doorways) while the
// enemies it spawned are alive.
bool Fights(const GameObject& module) {
    auto* room = module.GetComponent<RoomScript>();
    auto* enemies = module.GetComponent<EnemiesGenerator>();
    return module.CompareTag("Room") && room && enemies && module.GetComponentInChildren<DoorSystem>() &&
           !room->DoorsInRoom().empty() && !enemies->EnemiesInRoom().empty();
}

// The floor as a graph: its modules, joined where a pair of exits joined them (a removed hall
// joins nothing).
struct FloorGraph {
    std::vector<const GameObject*> modules;
    std::map<const GameObject*, std::vector<const GameObject*>> next;

    explicit FloorGraph(DungeonGenerator& g) {
        for (const Ref<GameObject>& m : g.modulesInDungeon) {
            if (m) modules.push_back(m.get());
        }
        auto listed = [&](const GameObject* o) { return std::find(modules.begin(), modules.end(), o) != modules.end(); };
        for (const auto& [a, b] : g.connectedExits) {
            if (!a || !b || !listed(a->parentObject()) || !listed(b->parentObject())) continue;
            next[a->parentObject()].push_back(b->parentObject());
            next[b->parentObject()].push_back(a->parentObject());
        }
    }
    // The fewest fighting rooms any way from `start` to `end` crosses (the two ends not counted),
    // or -1 when no way leads there.
    int FewestFights(const GameObject* start, const GameObject* end) {
        std::map<const GameObject*, int> best{{start, 0}};
        std::deque<const GameObject*> open{start};
        while (!open.empty()) {
            const GameObject* at = open.front();
            open.pop_front();
            for (const GameObject* to : next[at]) {
                const int cost = best[at] + (to != end && Fights(*to));
                if (best.count(to) && best[to] <= cost) continue;
                best[to] = cost;
                if (cost == best[at]) {
                    open.push_front(to);
                } else {
                    open.push_back(to);
                }
            }
        }
        return best.count(end) ? best[end] : -1;
    }
};

// Steps until the floor is complete; its dead-end halls have left at the end of that frame.
void BuildLayout(FloorScene& floor) {
    for (int i = 0; i < 6000; ++i) {
        if (DungeonGenerator* g = floor.generator(); g && g->finished) return;
        floor.Step();
    }
    FAIL() << "the floor never finished";
}

class FloorLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(FloorLayout, EveryWayToTheEndPassesTwoFights) {
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FloorScene floor(GetParam(), seed);
        ASSERT_NO_FATAL_FAILURE(BuildLayout(floor));
        DungeonGenerator& g = *floor.generator();
        GameObject* way = floor.WayOn();
        ASSERT_NE(way, nullptr) << "no way on";
        Module* end = way->GetComponentInParent<Module>(true);
        ASSERT_NE(end, nullptr);
        EXPECT_FALSE(Fights(end->gameObject()) && end->CompareTag("Room")) << "the end room is no fight of its own";
        FloorGraph graph(g);
        const int fights = graph.FewestFights(g.InitRoom.get(), &end->gameObject());
        ASSERT_GE(fights, 0) << "the end is cut off from the start";
        EXPECT_GE(fights, 2) << "a way to the end past " << fights << " fights";
    }
}

TEST_P(FloorLayout, ThePlayerStartsInARoomOneHallFromAFight) {
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FloorScene floor(GetParam(), seed);
        ASSERT_NO_FATAL_FAILURE(BuildLayout(floor));
        DungeonGenerator& g = *floor.generator();
        ASSERT_TRUE(g.InitRoom);
        Module* start = g.InitRoom->GetComponent<Module>();
        ASSERT_NE(start, nullptr);
        ASSERT_TRUE(start->CompareTag("Room") && start->GetComponent<RoomScript>()) << "the start is a room";
        // A room, not a plaza: no more than a few seconds' walk across.
        EXPECT_LE(start->collisionSize.x, 30.0f);
        EXPECT_LE(start->collisionSize.z, 30.0f);
        const GameObject* player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        const Vec3 feet = player->transform().position() - start->GetCollisionPosition();
        EXPECT_LT(std::abs(feet.x), start->collisionSize.x / 2) << "the player stands in the start room";
        EXPECT_LT(std::abs(feet.z), start->collisionSize.z / 2) << "the player stands in the start room";

        FloorGraph graph(g);
        bool fightNearby = false;
        for (const GameObject* hall : graph.next[g.InitRoom.get()]) {
            for (const GameObject* room : graph.next[hall]) fightNearby |= Fights(*room);
        }
        EXPECT_TRUE(fightNearby) << "no fight one hall from the start";
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorLayout,
                         ::testing::Values(kRezoFloorSceneName, kRezo2FloorSceneName, kRezo3FloorSceneName),
                         FloorSceneTestName);

}  // namespace
}  // namespace rezo::testing
