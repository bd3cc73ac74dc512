#pragma once
// PassivePickup: a passive on display. The player walking into it takes the passive into a free
// slot of the run state: the bullets carry its effect from then on and the HUD shows its icon;
// the pickup shrinks away. With every slot taken it stays where it is.

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/player/pickup_pass.h"

namespace rezo {

struct Pasiva;

class PassivePickup : public Behaviour {
public:
    static constexpr float kShrinkTime = 0.6f;

    const Pasiva* pasiva = nullptr;  // set by the template
    Ref<GameObject> display;         // the spinning gem; set by the template
    Ref<ParticleSystem> pickEffect;  // set by the template
    Ref<AudioSource> source;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    PickupPass pass;
    bool taken = false;
};

}  // namespace rezo
