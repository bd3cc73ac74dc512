#pragma once
// Tramp: a trap that does nothing; it marks a spot a designer keeps for one.

#include "engine/core/behaviour.h"

namespace rezo {

class Tramp : public Behaviour {
protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace rezo
