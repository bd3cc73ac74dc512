#pragma once
// "BossLab": one boss alone in its arena with the player, for trying the fights. REZO_LAB names
// the boss (a name of the boss roster; its first when unset). K strikes the boss for a tenth of
// its life, the way a hit would land.

#include "engine/core/scene.h"
#include "game/core/scene_names.h"

#include <string>

namespace rezo {

// REZO_LAB's name for the golden egg's lab: the second floor's treasure room with its egg, and the
// meat boss's arena where the egg's portal leads.
inline constexpr const char* kEggLabName = "egg";

void BuildBossLabScene(Scene& scene);

// The problem with the `REZO_LAB` setting, or "" when it is unset or names what one of the labs
// holds (an enemy lab section, a boss or the egg).
std::string CheckLabSetting();

}  // namespace rezo
