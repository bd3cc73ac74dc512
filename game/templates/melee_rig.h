#pragma once
// The player's melee rig: adds CloseWeaponAtack to the player object with its weapon from
// data/melee/, the hit box's centre in front of the player, the weapon worn on the back (a long
// blade) or at the hip (anything shorter), its copy in the left hand for the swing, and the
// pooled sparks a blow leaves on each enemy it strikes.

#include "engine/core/game_object.h"

#include <string>
#include <vector>

namespace rezo {

class CloseWeaponAtack;

// `weapon` names a file of data/melee/; empty: the first of PlayerMeleeWeaponNames().
CloseWeaponAtack& AddMeleeRig(GameObject& player, const std::string& weapon = "");

// The melee weapons the floors hand out, the first one being the one a player starts with.
const std::vector<std::string>& PlayerMeleeWeaponNames();

}  // namespace rezo
