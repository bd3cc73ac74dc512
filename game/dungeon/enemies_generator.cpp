/*
 * Fills a room with hidden enemies and keeps the list of those still alive. Awake gathers the
 * children of the spawners as free points, so it has to run before SpawnEnemies, which uses those
 * points up. Whatever SpawnEnemies creates goes into enemiesInRoom, and RemoveEnemy shrinks that
 * list again.
 */
#include "game/dungeon/enemies_generator.h"

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "game/core/my_tags.h"

#include <algorithm>

namespace rezo {

// The result indexes enemyTemplates, so that list must follow this order, not the tag numbers:
// SPAWN_16_TAG is kind 2 and SPAWN_03_TAG is kind 3.
int EnemiesGenerator::KindOfTag(std::string_view tag) {
    if (tag == MyTags::SPAWN_01_TAG) return 0;
    if (tag == MyTags::SPAWN_02_TAG) return 1;
    if (tag == MyTags::SPAWN_16_TAG) return 2;
    if (tag == MyTags::SPAWN_03_TAG) return 3;
    if (tag == MyTags::SPAWN_04_TAG) return 4;
    return -1;
}

void EnemiesGenerator::Awake() {
    nEnemies = 0;
    enemyIndex = 0;
    spawnPoints.clear();
    for (const Ref<GameObject>& spawner : spawners) {
        GameObject* s = spawner.get();
        if (!s) continue;
        for (Transform* point : s->transform().children()) spawnPoints.emplace_back(point->gameObject());
    }
    Log::Info("SPAWN POINTS: " + std::to_string(spawnPoints.size()));
}

void EnemiesGenerator::SpawnEnemies() {
    // Placed enemies come on top of the drawn number: with two of them and a draw of three, the
    // room can hold five.
    for (const PlacedEnemy& placed : placedEnemies) {
        GameObject* point = placed.point.get();
        if (!point || !placed.enemy) continue;
        GameObject& enemy =
            Instantiate(*placed.enemy, point->transform().position(), point->transform().rotation(), &transform());
        enemiesInRoom.emplace_back(enemy);
        enemy.SetActive(false);
    }
    // The upper bound of Range is exclusive, hence the + 1: limits 2 and 4 draw 2, 3 or 4.
    nEnemies = Random::World().Range(minEnemies, maxEnemies + 1);
    Log::Info("Number of enemies: " + std::to_string(nEnemies));
    if (nEnemies <= 0) return;
    for (int n = 0; n < nEnemies; ++n) {
        // More enemies than points: the room holds as many as it has points.
        if (spawnPoints.empty()) break;
        spawnIndex = Random::World().Range(0, static_cast<int>(spawnPoints.size()));
        Log::Info("Spawn Index: " + std::to_string(spawnIndex));
        Log::Info("Spawn Points: " + std::to_string(spawnPoints.size()));
        GameObject* point = spawnPoints[static_cast<size_t>(spawnIndex)].get();
        // Erasing the point keeps two enemies from sharing it. A point whose object is gone still
        // uses up one turn of the loop.
        spawnPoints.erase(spawnPoints.begin() + spawnIndex);
        if (!point) continue;
        if (GameObject* spawner = point->parentObject()) {
            const int kind = KindOfTag(spawner->tag());
            // An unlisted tag leaves enemyIndex as the previous point set it, or 0 after Awake.
            if (kind >= 0) enemyIndex = kind;
        }
        Log::Info("Enemy Index: " + std::to_string(enemyIndex));
        const auto kind = static_cast<size_t>(enemyIndex);
        if (kind >= enemyTemplates.size() || !enemyTemplates[kind]) {
            Log::Warning("EnemiesGenerator " + name() + ": no enemy template of kind " + std::to_string(enemyIndex));
            continue;
        }
        GameObject& enemy = Instantiate(*enemyTemplates[kind], point->transform().position(), kIdentity, &transform());
        enemiesInRoom.emplace_back(enemy);
        enemy.SetActive(false);
    }
}

void EnemiesGenerator::RemoveEnemy(const GameObject& enemy) {
    // Entries whose object no longer exists are swept out in the same pass.
    std::erase_if(enemiesInRoom, [&](const Ref<GameObject>& e) { return e.get() == &enemy || !e; });
}

bool EnemiesGenerator::TakeOffRoomList(const GameObject& enemy) {
    const size_t before = enemiesInRoom.size();
    RemoveEnemy(enemy);
    return enemiesInRoom.size() < before;
}

}  // namespace rezo
