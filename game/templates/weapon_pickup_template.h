#pragma once
// The weapon pickup: a spinning gun model with an orb of its bullet type's colour over a glowing
// ring, on a trigger that gives the player the pickup's gun icon and bullet type.

#include "engine/core/template.h"
#include "engine/render/particle_system.h"

namespace rezo {

struct WeaponPickupDef {
    int actualWepon = 0;   // index into the shooter's gun list (PlayerGunNames)
    int actualBullet = 0;  // index into the player's bullet types (PlayerBulletTypeNames)
};

TemplateRef WeaponPickupTemplate(const WeaponPickupDef& def);

// The burst of sparks in `color` that a taken pickup gives off.
ParticleSystem& AddPickEffect(GameObject& o, Color color);

}  // namespace rezo
