#pragma once
// ArmDamage: a short-lived blow. Each time it is switched on its hit box lives from 0.1 s to
// 0.2 s after, and the first touch of the player in that time hurts them once.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rezo {

class ArmDamage : public Behaviour {
public:
    static constexpr float kDelay = 0.1f;
    static constexpr float kLive = 0.1f;

    // Designer-set.
    Ref<GameObject> hitBox;
    float damage = 60;

protected:
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine HitBoxRoutine(float time);
};

}  // namespace rezo
