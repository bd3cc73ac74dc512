#pragma once
// MeatBoss: a huge lump of meat that launches itself at the player and ricochets round its room.
// It turns to face the player, holds still for 2 seconds (its launch line glowing along its
// facing), takes a strong impulse along its facing, spins while it bounces off whatever it hits
// for 4 seconds, then stops dead and starts over. From its second phase on it leaves a trail of
// flat meat traces that hurt while fresh and fade away. Its body hurts the player at a touch.

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/bosses/boss.h"

namespace rezo {

class MeatBoss : public Boss {
public:
    static constexpr float kAimTime = 2.0f;
    static constexpr float kBounceTime = 4.0f;
    static constexpr float kTraceEvery = 0.15f;
    static constexpr float kContactDamage = 150;
    static constexpr float kTelegraphReach = 40;
    // After a touch has hurt the player, the next one hurts no sooner than this: knocked into a
    // corner, a player would otherwise take the body's next two bounces before it could move.
    static constexpr float kContactGrace = 1.0f;

    float rotateForce = 40;
    Ref<Rigidbody> meatBody;
    Ref<Collider> meatCollider;
    Vec3 lastFrameVelocity{0, 0, 0};
    float meatSpeed = 0;  // not read
    float attackSpeed = 7500;
    bool canAttack = true;
    bool isBouncing = false;
    Ref<Animator> meatBossAnim;
    TemplateRef meatTraceTemplate;                      // designer-set
    Ref<AudioSource> meatBossAudio, meatBossDragAudio;  // designer-set
    AudioClipRef smashMeatClip;                         // designer-set
    AudioClipRef aimClip;                               // heard as it takes aim; designer-set
    // The glow along its facing while it aims (shown for the 2 seconds before a launch); the
    // touch volume that hurts the player; designer-set.
    Ref<GameObject> aimTelegraph;
    Ref<Collider> touchVolume;
    // What is left of it, shown at its death with a burst of meat and its last cry; designer-set.
    Ref<GameObject> remains;
    Ref<ParticleSystem> deathBurst;
    AudioClipRef deathClip;

    std::string BossName() const override { return "Meat Boss"; }
    BossKind Kind() const override { return BossKind::Meat; }

    // Aiming: turned to the player and about to launch along its facing.
    bool aiming() const { return aiming_; }

    // Repeating invocation from the second phase on.
    void SpawnTrace();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    int64_t smashHeardFrame_ = -1;
    void MeatBossStateMachine();
    void MeatBossIntroduction();
    void MeatBounceBehaviour();
    void Bounce(const Vec3& collisionNormal);
    void MeatBossDies();
    // The aim's line reaches to the wall ahead.
    void FitTelegraph();
    Routine StartPhaseOne(float delay);
    Routine MeatBossAttack(float delay);
    Routine StopBouncing(float t);

    bool aiming_ = false;
    double hurtAt_ = -1e9;
};

}  // namespace rezo
