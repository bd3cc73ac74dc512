#pragma once
// The Oni's arena as its designer sets it up inside a boss room: the Oni (a horned, red-skinned
// swordsman in black lacquered armour with a long blade), the nine tiles and their controller,
// the room's own floor, walls and decor that the fight hides, the smoke of its vanishing, and
// the portal on that shows once it is dead.

#include "engine/core/game_object.h"
#include "engine/math/types.h"
#include "game/dungeon/module_data.h"

#include <string>

namespace rezo {

class OniBoss;

struct OniArenaDef {
    // Half the side of the square floor; the tiles cover it three by three.
    float half = 12;
    // Where the way out stands, relative to the arena's centre.
    Vec3 wayOut{0, 0, 6};
    std::string nextScene;
};

// Builds the arena's pieces as children of `parent` (the boss room), centred on its origin, with
// the doorway on the -z side; returns the Oni.
OniBoss& BuildOniArena(GameObject& parent, const OniArenaDef& def);

// The Oni's arena in a boss room, the Oni where the module stands it, its portal to `nextScene`
// at the room's way out.
void BuildOniInRoom(GameObject& room, const ModuleBoss& boss, const std::string& nextScene);

}  // namespace rezo
