#pragma once
// HitBoxEnemy: a trigger volume that hurts and pushes every damageable thing entering it, the
// player or an enemy alike: a robot's strike, shown and hidden by its attack animation.

#include "engine/core/behaviour.h"

namespace rezo {

class HitBoxEnemy : public Behaviour {
public:
    // Damage of one touch; set by the template that places the box.
    float damage = 0;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rezo
