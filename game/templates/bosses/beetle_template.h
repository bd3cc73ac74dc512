#pragma once
// The beetle boss: a big armoured beetle with six legs, buzzing wings under its shell, and a
// glowing tail that is its weak point. It keeps the tail turned to the player: the tail spits its
// bullets, and its orb and spinning laser ray point at the player too. Also the explosion of its
// death.

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "game/dungeon/module_data.h"

#include <string>

namespace rezo {

TemplateRef BeetleTemplate();

// The beetle of a boss room where the module stands it, and its win orb (hidden until the beetle
// dies) at the room's way out; the orb leads on by its own tag, whatever `nextScene` says.
void BuildBeetleInRoom(GameObject& room, const ModuleBoss& boss, const std::string& nextScene);

}  // namespace rezo
