#pragma once
// CloseWeaponAtack: the player's melee attack. The "melee" control (Space, the pad's X, the
// middle mouse button, the on-screen melee button) opens an attack of 1.1 s in which the run
// state's Atack holds the player still; the swing's animation events open and close the hit
// window, and once the attack is over an open window tests an oriented box in front of the
// player: every enemy collider in it is logged, and each enemy takes the blow and a push.

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "game/player/close_weapon.h"

#include <cstdint>

namespace rezo {

class PlayerMovement;
class PullController;

// Sits on the player beside PlayerMovement.
class CloseWeaponAtack : public Behaviour {
public:
    static constexpr float kAtackTime = 1.1f;
    // A blow's push lasts this many frames, as a bullet's does.
    static constexpr float kPushFrames = 5;

    const CloseWeapon* weapon = nullptr;  // set by the template
    LayerMask Enemies;                    // set by the template
    Ref<Transform> hitPos;                // centre and orientation of the hit box; set by the template
    bool activeCollision = false;

    // The swing, the weapon's two places and the blow's effects; set by the template.
    Ref<Animator> anim;
    Ref<GameObject> sheathedWeapon;  // on the back or hip, shown between attacks
    Ref<GameObject> drawnWeapon;     // in the hand, shown during an attack
    Ref<PullController> hitEffects;  // a burst played on each enemy struck
    AudioClipRef swingSound;
    Ref<PlayerMovement> player;      // no swing while it is dead or its controls are hidden

    void ActivarCollision();
    void DesactivarCollision();
    Routine ActiveAtack();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool MeleeAllowed() const;
    bool MeleePressed();
    void Strike();

    Ref<AudioSource> source;
    // The latest attack's number: only the latest attack's end gives the player back, so a press
    // during an attack does not cut the attack it follows short.
    int atackCount = 0;
    // The frame whose press was taken, and a press seen in a frame that ran no physics step.
    int64_t pressFrame = -1;
    bool pendingPress = false;
};

}  // namespace rezo
