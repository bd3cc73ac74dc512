#pragma once
// HitBoxPlayer: the player's trigger volume (a child of the player) for pickups, spikes, death
// volumes and the win orb.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rezo {

// Reacts to what enters the hit box: collects pickups, and changes the life for hazards.
class HitBoxPlayer : public Behaviour {
public:
    // Life taken by a spike, straight off the run state's life.
    static constexpr float kSpikeDamage = 100;

    Ref<GameObject> player;  // set by the template
    Ref<AudioSource> source;
    AudioClipRef pickSound;  // set by the template

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rezo
