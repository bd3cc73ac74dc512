#pragma once
// BeetleLaser: the beetle's laser ray. It spins about its own forward axis and hurts the player
// who walks into it, whether or not the beetle still lives.

#include "engine/core/behaviour.h"

namespace rezo {

class BeetleLaser : public Behaviour {
public:
    float rotationSpeed = 0;  // degrees per second

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rezo
