#pragma once
// The golden egg of a treasure room: a big gleaming egg hovering over a glow, its burst of gold
// for when it breaks, and its portal to the floor's boss arena (a teleport portal on the map,
// hidden until the egg is broken).

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/dungeon/module_data.h"

#include <vector>

namespace rezo {

class GoldenEggScript;

// Builds the egg and its portal into `room`; the portal's map marker joins `markers`.
GoldenEggScript& BuildGoldenEgg(GameObject& room, const ModuleGoldenEgg& egg, std::vector<Ref<GameObject>>& markers);

}  // namespace rezo
