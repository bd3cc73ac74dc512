#pragma once
// The player as every playable scene has it: the HUD, the player linked to the HUD's sticks,
// controls panel and red border, the camera rig following it with the HUD's view icons, and the
// HUD's controller on the scene's "GameController" wired to the player's life and shooter, beside the
// controller's audio source that the shooter and the bullets play on.

#include "engine/math/types.h"
#include "game/templates/hud_template.h"

#include <string>

namespace rezo {

class GameObject;

struct PlayerRig {
    GameObject* player = nullptr;
    HudLayout hud;
};

// Builds it into the active scene with the player's feet at `feet`. `controller` is the scene's
// "GameController"; its HUD controller is added before the player, so it hears the shooter's
// first gun icon. `meleeWeapon` names the player's melee weapon (empty: the first one).
PlayerRig SpawnPlayerRig(GameObject& controller, const Vec3& feet, const std::string& meleeWeapon = "");

}  // namespace rezo
