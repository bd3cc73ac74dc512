#pragma once
// PlayerMovement: the player character. Walks with the move stick, turns toward the aim stick,
// dashes up to 5 units with a short immune window, jumps to portals and test points, and keeps
// the player's maximum life: takes hits and pushes, grows through improvements, collects
// pickups, flashes the red border and dies as a ragdoll.

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "game/core/i_damageable.h"
#include "game/core/i_improves.h"

#include <optional>
#include <vector>

namespace rezo {

class CameraFollow;
class CharacterAnimation;

// The scene object named "Player", tagged "Player".
class PlayerMovement : public Behaviour, public IDamageable, public IImproves {
public:
    // The walking speed in units per second, whatever the stick's deflection.
    static constexpr float kWalkSpeed = 5;
    // The longest dash, and how far short of a wall it stops.
    static constexpr float kDashLength = 5;
    static constexpr float kWallGap = 0.5f;
    // The dash's wall probe runs this far above the feet, so that it meets knee-high crates
    // and low walls as well as full walls.
    static constexpr float kProbeHeight = 0.4f;

    // --- movement ---
    Ref<CharacterAnimation> animPlayer;
    Ref<Animator> anim;                    // set by the template
    Ref<GameObject> gameplayHUD;           // set by the template
    Ref<rezo::Joystick> Joystick;          // the move stick; set by the template
    float vertical = 0, horizontal = 0;
    float maxSpeed = 0;                    // shown in the stats only; set by the template
    Vec3 movementDir{0, 0, 0};
    Ref<CharacterController> character;
    Ref<rezo::Joystick> JoystickShoot;     // the aim stick; set by the template
    bool isShooting = false;
    Ref<ParticleSystem> pDashEffect;       // set by the template
    LayerMask WhatIsWall;                  // set by the template
    Ref<GameObject> rootEffecr;            // set by the template
    Ref<CameraFollow> cam;
    Ref<GameObject> hitBox;                // set by the template
    float dashDistance = kDashLength;
    Ref<TrailRenderer> dashEffect;         // set by the template
    bool dashEnable = true;
    bool damageable = true, knockbackable = true;
    float disolveAmount = 0;
    bool morir = false;
    Vec3 playerVelocity{0, 0, 0};

    // --- health ---
    Ref<Image> redBorderScreen;            // set by the template
    float vida = 450;                      // base maximum life; set by the template
    LayerMask WhatIsItem;                  // set by the template
    float collectRatio = 0;                // set by the template
    float p_Life = 0, p_Damage = 0, p_Speed = 0;
    Ref<Collider> mainCollider;
    std::vector<Ref<Rigidbody>> ragdollColliders;
    Ref<AudioSource> source;
    AudioClipRef healSound;                // set by the template
    AudioClipRef dashSound, hurtSound;     // set by the template

    // --- movement operations ---
    void Dash();
    void Teletransport(Transform& _portal);
    void BossHack();
    void TreasureHack();
    Routine CoDash(int times);
    Routine ActivarHitBox(float time);

    // --- health operations ---
    void Hurt(float Damage) override;
    void EnableKnockback(Vec3 direction, float time, float force) override;
    void ImproveLife() override;
    void ImproveDamage() override;
    void ImproveSpeed() override;
    // Counts one frame of a hold set by the run state's StopTime; also the end of the "hit"
    // animation, which gives the player back after a hit that no push follows.
    void StopPlayer();
    // Pulls the pickups within collectRatio toward the player.
    void CollectItem();
    void SetRagdollState(bool state);
    Routine CoDeactivateRedScreen();
    static float VignetteStrength();
    Routine Morir();

    // Where the player stands: the bottom of its character controller.
    Vec3 FeetPosition() const;

    // The walk direction relative to the aim, for "right" (x) and "fordward" (y).
    static Vec2 RelativeWalkDirection(bool shooting, Vec2 aim, Vec2 move);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Vec2 MoveStick() const;
    Vec2 AimStick() const;
    // Where the mouse aims while it is the aiming device.
    std::optional<Vec2> CursorAim() const;
    void Walk(Vec2 move);
    void Turn(Vec2 aim, Vec2 move);
    void JumpToPoint(const char* name);
    Routine CoKnockback(Vec3 direction, float time, float force);
};

}  // namespace rezo
