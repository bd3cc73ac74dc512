#pragma once
// The player's gun rig: adds the shooter to the player object: ShootScript with the gun list and
// one bullet template per gun, the visible gun in the right hand, the fire point and the muzzle
// flash. The shooter makes its pool of bullets when it starts.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/joystick.h"

#include <string>
#include <vector>

namespace rezo {

class ShootScript;

struct GunRigDef {
    Ref<Joystick> aimStick;    // the aim stick; empty: the shooter reads the "aim" input
    bool tuto = false;         // tutorial: always the first gun
    Transform* hand = nullptr; // where the visible gun hangs; empty: the child "ArmR", else the player
};

// The fire point's place on the player: right of the body at chest height, a little ahead.
inline constexpr float kFirePointHeight = 0.5f;

ShootScript& AddGunRig(GameObject& player, const GunRigDef& def = {});

// The guns of the shooter's list in order (the run state's ActualWeapon indexes it), and the
// bullet asset of each gun's template.
const std::vector<std::string>& PlayerGunNames();
const std::vector<std::string>& PlayerGunBulletAssets();

}  // namespace rezo
