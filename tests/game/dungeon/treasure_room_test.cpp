// The treasure room of the game's floors: wherever and however often it is placed, it shows two
// different weapons, one on each stand.
#include "game/dungeon/treasure_room.h"

#include "tests/support/floor_scene.h"

#include "game/player/change_weapon.h"
#include "game/scenes/floor_scenes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>

namespace rezo::testing {
namespace {

TEST(TreasureRoomOnFloors, ShowsTwoDifferentWeaponsOverSeeds) {
    // Counts the treasure rooms met over the 20 floors (2 scenes, 10 seeds each), so the test
    // cannot pass by finding none to check.
    int shown = 0;
    for (const char* scene : {kRezoFloorSceneName, kRezo2FloorSceneName}) {
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(std::string(scene) + " seed " + std::to_string(seed));
            FloorScene floor(scene, seed);
            ASSERT_TRUE(floor.Build());
            for (Module* m : floor.Rooms()) {
                auto* treasure = m->GetComponent<TreasureRoom>();
                if (!treasure) continue;
                ++shown;
                std::vector<ChangeWeapon*> pickups;
                for (Transform* child : treasure->transform().children()) {
                    if (auto* p = child->gameObject().GetComponent<ChangeWeapon>()) pickups.push_back(p);
                }
                // Fatal on purpose: the checks below index both entries, and a shorter list would
                // be read out of bounds.
                ASSERT_EQ(pickups.size(), 2u);
                EXPECT_NE(pickups[0]->actualWepon, pickups[1]->actualWepon);
                // The pickups are compared by the weapon they hold, and the room by the indices it
                // recorded, so a repeat in either one fails.
                EXPECT_NE(treasure->weaponIndex[0], treasure->weaponIndex[1]);
                for (size_t j = 0; j < 2; ++j) {
                    const Vec3 stand = treasure->gunSpawn[j]->position();
                    // Pickups were gathered in child order, so pickup j must also stand at
                    // gunSpawn[j]; the right places in swapped order would fail.
                    EXPECT_LT(glm::length(pickups[j]->transform().position() - stand), 1e-3f)
                        << "stand " << j;
                }
            }
        }
    }
    EXPECT_GT(shown, 5) << "the floors place a treasure room on many seeds";
}

}  // namespace
}  // namespace rezo::testing
