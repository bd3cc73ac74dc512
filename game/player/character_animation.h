#pragma once
// CharacterAnimation: the player's side of its animation state machine: the walk, aim and recoil
// parameters, the dash and hit triggers, and the weights of the walk and shooting layers.

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace rezo {

// Drives the player's animator; every operation acts on `playerAnim`.
class CharacterAnimation : public Behaviour {
public:
    // The layers whose weights follow "speed" and "isShooting".
    static constexpr int kWalkLayer = 1;
    static constexpr int kShootLayer = 2;

    Ref<Animator> playerAnim;     // set by the template
    float returShootRecoil = 0;   // last decayed value of "ShootForce"

    void SetSpeed(float speed);
    void SetIsShooting(bool val);
    void ShootForce(float force);
    void TriggerEspecialMove();
    void TriggerHit();
    void SetWalkDir(Vec2 dir);
    void ChangeWeightLayer(int layer, float val);
    void SetEnable(bool state);

protected:
    void Update() override;
};

}  // namespace rezo
