#pragma once
// "BossLab": one boss alone in its arena with the player, for trying the fights. REZO_LAB names
// the boss (a name of the boss roster; its first when unset). K strikes the boss for a tenth of
// its life, the way a hit would land.

#include "engine/core/scene.h"
#include "game/core/scene_names.h"

#include <string>

namespace rezo {

void BuildBossLabScene(Scene& scene);

// The problem with the `REZO_LAB` setting, or "" when it is unset or names what one of the labs
// holds (an enemy lab section or a boss).
std::string CheckLabSetting();

}  // namespace rezo
