#pragma once
// ChangeWeapon: a weapon pickup. The player walking into it takes its bullet type (every pooled
// bullet is re-typed), gets a full magazine and the picked gun's icon; the pickup shrinks away.

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/player/pickup_pass.h"

namespace rezo {

class ChangeWeapon : public Behaviour {
public:
    // Seconds of the shrink before the pickup deactivates.
    static constexpr float kShrinkTime = 1.0f;

    Ref<GameObject> weapon;         // the visible model; set by the template
    Ref<ParticleSystem> Pickeffect;  // set by the template
    Ref<AudioSource> source;
    int actualWepon = 0;   // gun index it stands for; set by the template
    int actualBullet = 0;  // bullet type index it gives; set by the template

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    PickupPass pass;  // one application per pass of the player, however many colliders enter
};

}  // namespace rezo
