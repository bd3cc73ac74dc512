#pragma once
// The boss a boss-room module names, built into the room with its way out.

#include "engine/core/game_object.h"
#include "game/dungeon/module_data.h"

#include <string>

namespace rezo {

// `nextScene` is where the way out of the room leads (the Oni's portal); the beetle's win orb
// leads on by its own tag.
void BuildModuleBoss(GameObject& room, const ModuleBoss& boss, const std::string& nextScene);

}  // namespace rezo
