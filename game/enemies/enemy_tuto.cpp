/*
 * Polls the enemy's life every frame; the latch drops before the event runs, so it cannot fire
 * twice.
 */
#include "game/enemies/enemy_tuto.h"

#include "engine/core/game_object.h"
#include "game/enemies/enemy.h"

namespace rezo {

void EnemyTuto::Start() { enemy = GetComponent<Enemy>(); }

void EnemyTuto::Update() {
    Enemy* e = enemy.get();
    if (deathEvent && e && e->life <= 0 && isActive) {
        isActive = false;
        deathEvent();
    }
}

}  // namespace rezo
