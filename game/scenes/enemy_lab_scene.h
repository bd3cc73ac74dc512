#pragma once
// "EnemyLab": a walled room for trying the enemies: the player with the camera rig and the HUD,
// a baked navigation mesh, cover to walk around and a few melee robots to fight.

#include "engine/core/scene.h"

namespace rezo {

inline constexpr const char* kEnemyLabSceneName = "EnemyLab";

void BuildEnemyLabScene(Scene& scene);

}  // namespace rezo
