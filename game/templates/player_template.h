#pragma once
// The player: the object "Player" tagged "Player" with its character controller, animator, a
// low-poly character of six parts (which fall as a ragdoll at death), the hit box, the dash
// trail, particles and afterimage, the gun and the melee weapon, and the links to the scene's
// on-screen sticks, controls panel and red border.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"

#include <string>

namespace rezo {

// The scene objects the player's designer-set fields point at. Any may be left empty: the sticks
// are then looked up in the scene by their input stick ("move", "aim"), and when the scene has
// none the player carries two off-screen sticks that read the keyboard, pad or script.
struct PlayerLinks {
    Ref<Joystick> moveStick;
    Ref<Joystick> aimStick;
    Ref<GameObject> gameplayHUD;
    Ref<Image> redBorder;
    std::string meleeWeapon;  // a file of data/melee/; empty: the first weapon
};

// The player's recipe. Its copy is named "Player"; the dash effect's holder is made beside it as
// the scene object "DashEffect".
Template PlayerTemplate(PlayerLinks links = {});

// Builds the player into the active scene, standing on the floor at `position` (its feet at
// position.y).
GameObject& SpawnPlayer(const Vec3& position, PlayerLinks links = {});

// How far the player's origin (the middle of its capsule) is above its feet.
inline constexpr float kPlayerOriginHeight = 1.0f;

}  // namespace rezo
