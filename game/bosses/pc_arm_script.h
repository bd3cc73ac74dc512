#pragma once
// PC_ArmScript: the spikes of one of the PC boss's arms; the player caught by them while the
// boss lives is hurt and thrown back.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class PCBoss;

class PC_ArmScript : public Behaviour {
public:
    static constexpr float kDamage = 85, kKnockbackTime = 2.5f, kKnockbackForce = 30;

    Ref<PCBoss> r4f4;

protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rezo
