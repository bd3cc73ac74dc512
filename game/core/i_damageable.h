#pragma once
// IDamageable: what a bullet, blow or hazard calls on the object it struck to hurt and push it.

#include "engine/math/types.h"

namespace rezo {

// Implemented by the player, the ordinary enemies and the PC boss.
class IDamageable {
public:
    virtual ~IDamageable() = default;

    virtual void Hurt(float Damage) = 0;
    // `direction` is struck minus striker, not normalised; `time` is a count of frames or
    // impulses, not seconds.
    virtual void EnableKnockback(Vec3 direction, float time, float force) = 0;
};

}  // namespace rezo
