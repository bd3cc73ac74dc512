#pragma once
// DamageTest: a test damager. Whatever damageable thing enters it takes 10 and is pushed away.

#include "engine/core/behaviour.h"

namespace rezo {

class DamageTest : public Behaviour {
protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rezo
