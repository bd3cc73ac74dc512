#pragma once
// The boss a boss-room module names, built into the room with its way out.

#include "engine/core/game_object.h"
#include "game/dungeon/module_data.h"

#include <string>

namespace rezo {

// By the boss roster's builder of the boss; `nextScene` is where the way out of the room leads.
void BuildModuleBoss(GameObject& room, const ModuleBoss& boss, const std::string& nextScene);

}  // namespace rezo
