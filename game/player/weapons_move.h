#pragma once
// WeaponsMove: spins a pickup's display about its own up axis.

#include "engine/core/behaviour.h"

namespace rezo {

class WeaponsMove : public Behaviour {
public:
    float speedR = 0;  // degrees per second; set by the template

protected:
    void Update() override;
};

}  // namespace rezo
