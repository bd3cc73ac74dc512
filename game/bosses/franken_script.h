#pragma once
// FrankenScript: the scientist's creature. It lies still until the scientist brings it to life;
// then it walks straight at the player and punches (its punch volume opened and closed by the
// punch clip's events), rushes in berserk bursts, screams when its maker dies and takes over the
// fight with a life of its own. The scientist drives it; it does nothing by itself until alive.

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace rezo {

class FrankenScript : public Behaviour {
public:
    // Seconds from being brought to life to the first step.
    static constexpr float kWakeTime = 8.1f;
    // Nearer than this he punches instead of walking.
    static constexpr float kPunchReach = 1.75f;
    static constexpr float kBerserkLength = 4.0f;
    static constexpr float kTouchDamage = 30, kTouchTime = 5, kTouchForce = 25;
    // Sunk this far below the height he stood up at, he has fallen through the floor; within
    // the slack of it (and in his lab) he stands.
    static constexpr float kFallLimit = 3.0f, kStandingSlack = 0.5f;
    // Farther than this from the middle of his lab (its kit, his parent), he is out of it.
    static constexpr float kLabReach = 15.0f;

    Ref<Animator> frankenAnim;
    bool isAlive = false;
    Ref<Transform> player;
    Ref<Collider> frankenCollider;
    Ref<Rigidbody> frankenBody;
    bool isAttacking = false;
    float frankenSpeed = 1;
    bool canAttack = true;
    Ref<GameObject> attackCol;  // the punch's hit volume; designer-set
    bool madAttackActive = false;
    float frankenLife = 1;
    float maxFrankenLife = 0;
    bool frankenMad = false;
    // The height he stood up at, and where he last stood at it.
    float standingHeight = 0;
    Vec3 lastStanding{0, 0, 0};
    Ref<AudioSource> frankenAudio;
    AudioClipRef frankenScreamClip, frankenAngryClip, frankenDeathClip, frankenHitClip, frankenAliveClip;  // designer-set

    void SetFrankenLife(float bossLife);
    void FrankenScream();
    void FrankenBackFromScream();
    void FrankenIsAlive();
    void ActivateAttackCol();
    void DeactivateAttackCol();
    void Die();
    // Repeating invocation, started by the scientist.
    void InitFrankenBerserk();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void FrankenMove();
    void FrankenAttack();
    void BerserkAttack();
    void LookAtPlayer();
    void StepTowardsPlayer();
    void PlayOnce(const AudioClipRef& clip);
    Routine ReadyToFight(float delay);
    Routine EndBerserkAttack(float delay);
};

}  // namespace rezo
