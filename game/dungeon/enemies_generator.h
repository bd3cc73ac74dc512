#pragma once
// EnemiesGenerator: spawns a room's enemies, hidden, at random free spawn points once the floor
// is built, and keeps the list of the room's living enemies.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/core/i_room_enemies.h"

#include <string_view>
#include <vector>

namespace rezo {

class EnemiesGenerator : public Behaviour, public IRoomEnemies {
public:
    // Designer-set.
    std::vector<TemplateRef> enemyTemplates;  // indexed by enemy kind
    std::vector<Ref<GameObject>> spawners;    // children are spawn points, tag names the kind
    int minEnemies = 0;
    int maxEnemies = 0;
    // Enemies the designer stood at fixed spots (their point's pose), placed with the spawned ones.
    struct PlacedEnemy {
        TemplateRef enemy;
        Ref<GameObject> point;
    };
    std::vector<PlacedEnemy> placedEnemies;

    // Working state.
    std::vector<Ref<GameObject>> spawnPoints;
    int nEnemies = 0;
    int enemyIndex = 0;
    int spawnIndex = 0;
    std::vector<Ref<GameObject>> enemiesInRoom;

    void Awake() override;
    // Places the designer's enemies, then spawns the drawn number at random free points; all hidden.
    void SpawnEnemies();

    std::vector<Ref<GameObject>>& EnemiesInRoom() { return enemiesInRoom; }
    // Takes a dead enemy off the list (the doors open once it is empty).
    void RemoveEnemy(const GameObject& enemy);
    bool TakeOffRoomList(const GameObject& enemy) override;

    // The enemy kind a spawner tag stands for, or -1 for a tag outside the table.
    static int KindOfTag(std::string_view tag);
};

}  // namespace rezo
