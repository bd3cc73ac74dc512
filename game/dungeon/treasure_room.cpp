/*
 * Stocks a room with two weapons and a set of passives when it starts. Both spawners draw
 * templates at random without repeating an entry and parent the copies to the room, but place them
 * at the stands' world positions.
 */
#include "game/dungeon/treasure_room.h"

#include "engine/core/log.h"
#include "engine/math/random.h"

#include "game/core/my_tags.h"

namespace rezo {

const char* TreasureRoom::ModuleExitTag() const { return MyTags::EXIT_ROOM_TAG; }

void TreasureRoom::Awake() {
    Module::Awake();
    weaponIndex = {0, 0};
}

void TreasureRoom::Start() {
    SpawnWeapons();
    SpawnPassives();
}

void TreasureRoom::SpawnPassives() {
    // Drawing from a copy lets each drawn entry be erased, which rules out repeats while
    // passiveTemplates stays whole. With three templates and five stands, the last two stands stay
    // empty.
    std::vector<TemplateRef> left = passiveTemplates;
    for (const Ref<Transform>& stand : passiveSpawn) {
        if (left.empty() || !stand) return;
        const auto drawn = static_cast<size_t>(Random::RangeInt(0, static_cast<int>(left.size())));
        Instantiate(*left[drawn], stand->position(), kIdentity, &transform());
        left.erase(left.begin() + static_cast<long>(drawn));
    }
}

void TreasureRoom::SpawnWeapons() {
    const int count = static_cast<int>(weaponTemplates.size());
    // Two different weapons need two templates and two stands; with fewer the room stays bare.
    if (count < 2 || gunSpawn.size() < 2) {
        Log::Warning("TreasureRoom " + name() + ": needs two weapon templates and two gun spawns");
        return;
    }
    weaponIndex[0] = Random::World().Range(0, count);
    // Redraws until the indices differ; this can only end because count is at least 2.
    do {
        weaponIndex[1] = Random::World().Range(0, count);
    } while (weaponIndex[1] == weaponIndex[0]);
    for (size_t j = 0; j < 2; ++j) {
        const TemplateRef& weapon = weaponTemplates[static_cast<size_t>(weaponIndex[j])];
        Transform* spawn = gunSpawn[j].get();
        if (weapon && spawn) Instantiate(*weapon, spawn->position(), kIdentity, &transform());
    }
}

}  // namespace rezo
