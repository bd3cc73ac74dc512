// Each floor's own mix of enemies, as its rooms hold them once it is built: the first floor's
// robots, turrets and shooters, the second adding flyers and the elite, the third tanks and arms;
// and every floor's spawn kinds giving the templates of the spawner table.
#include "tests/support/floor_scene.h"

#include "game/dungeon/enemies_generator.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_kinds.h"
#include "game/scenes/floor_scenes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace rezo {
namespace {

struct FloorMix {
    const char* scene;
    std::set<std::string> allowed;
    std::set<std::string> among;  // at least one of these shows over the seeds
};
std::ostream& operator<<(std::ostream& os, const FloorMix& m) { return os << m.scene; }

class FloorRoster : public ::testing::TestWithParam<FloorMix> {};

TEST_P(FloorRoster, RoomsHoldTheFloorsOwnMixAndEverySpawnKindItsTemplate) {
    const FloorMix& mix = GetParam();
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        testing::FloorScene floor(mix.scene, seed);
        ASSERT_TRUE(floor.Build());
        for (Module* room : floor.Rooms()) {
            auto* generator = room->GetComponent<EnemiesGenerator>();
            if (!generator) continue;
            for (const Ref<GameObject>& e : generator->EnemiesInRoom()) {
                const Enemy* enemy = e ? e->GetComponent<Enemy>() : nullptr;
                if (enemy) seen.insert(std::string(EnemyKindName(enemy->kind)));
            }
            if (seed > 1 || generator->enemyTemplates.empty()) continue;
            ASSERT_EQ(generator->enemyTemplates.size(), kSpawnKinds.size());
            for (size_t k = 0; k < kSpawnKinds.size(); ++k) {
                GameObject& copy = Instantiate(*generator->enemyTemplates[k], {0, -50, 0}, kIdentity);
                EXPECT_EQ(copy.GetComponent<Enemy>()->kind, kSpawnKinds[k]) << "spawn kind " << k;
                Destroy(&copy);
            }
        }
    }
    EXPECT_GE(seen.size(), 3u);
    for (const std::string& kind : seen) EXPECT_TRUE(mix.allowed.count(kind)) << kind << " on " << mix.scene;
    bool found = false;
    for (const std::string& kind : mix.among) found = found || seen.count(kind);
    EXPECT_TRUE(found) << "none of the floor's new kinds";
}

INSTANTIATE_TEST_SUITE_P(
    Floors, FloorRoster,
    ::testing::Values(
        FloorMix{kRezoFloorSceneName, {"robot", "turret", "shooter"}, {"robot", "turret", "shooter"}},
        FloorMix{kRezo2FloorSceneName, {"robot", "turret", "shooter", "flyer", "elite"}, {"flyer", "elite"}},
        FloorMix{kRezo3FloorSceneName, {"robot", "turret", "shooter", "flyer", "elite", "tank", "arm"}, {"tank", "arm"}}),
    [](const auto& info) {
        std::string name = info.param.scene;
        std::erase(name, ' ');
        return name;
    });

}  // namespace
}  // namespace rezo
