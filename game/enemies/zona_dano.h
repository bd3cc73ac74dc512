#pragma once
// ZonaDaño: a damage zone (acid, live wires) that hurts the player by 25 on every physics step
// they stay inside it, without taking the controls from them: they can always walk out.

#include "engine/core/behaviour.h"

namespace rezo {

class ZonaDaño : public Behaviour {
public:
    static constexpr float kDamagePerStep = 25;

protected:
    void OnTriggerStay(Collider& other) override;
};

}  // namespace rezo
