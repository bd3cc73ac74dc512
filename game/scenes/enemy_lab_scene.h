#pragma once
// "EnemyLab": a walled room for trying the enemies: the player with the camera rig and the HUD,
// a baked navigation mesh, cover to walk around, a corner of traps and hazards, and a section
// per enemy kind. `REZO_LAB=KIND` (robot, elite, turret, tank, arm, shooter, flyer) opens on that
// kind's section; unset (or "all"), on every kind at once. The number keys change section.

#include "engine/core/scene.h"
#include "game/core/scene_names.h"

#include <string>

namespace rezo {

void BuildEnemyLabScene(Scene& scene);

// The problem with the `REZO_LAB` setting, or "" when it is unset or names a section.
std::string CheckEnemyLabSetting();

}  // namespace rezo
