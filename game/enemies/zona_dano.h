#pragma once
// ZonaDaño: a damage zone (acid, live wires) that hurts the player by 25 every tenth of a second
// they stay inside it, without taking the controls from them: a step in and out again hurts, a
// walk across hurts a lot, standing in it kills within two seconds.

#include "engine/core/behaviour.h"

namespace rezo {

class ZonaDaño : public Behaviour {
public:
    static constexpr float kDamagePerStep = 25;
    // At most one hurt this often: a hurt on every physics step (fifty a second) killed a player
    // who stepped a metre in before they could step out.
    static constexpr double kHurtInterval = 0.1;

protected:
    void OnTriggerStay(Collider& other) override;

private:
    double lastHurt_ = -1e9;
};

}  // namespace rezo
