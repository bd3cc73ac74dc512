/*
 * Runs the fight as a repeating cycle of aim, launch and bounce, steered by a phase number that
 * follows the boss's life. Update refreshes the phase first, then lets the state machine act on
 * it. MeatBounceBehaviour starts MeatBossAttack, which launches the body and starts StopBouncing,
 * and that hands canAttack and isBouncing back for the next round. Between launches, FixedUpdate
 * records the velocity that Bounce reflects off walls.
 */
#include "game/bosses/meat_boss.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/my_tags.h"

#include <cmath>

namespace rezo {

void MeatBoss::Awake() {
    FindPlayerAndCamera();
    meatBody = GetComponent<Rigidbody>();
    meatCollider = GetComponent<Collider>();
    meatBossAnim = GetComponent<Animator>();
    // The animator stays off until the introduction switches it on.
    if (Animator* a = meatBossAnim.get()) a->SetEnabled(false);
}

void MeatBoss::Start() {
    attackSpeed = 7500;
    rotateForce = 40;
    canAttack = true;
    isBouncing = false;
    aiming_ = false;
    SetStartLife(2500, 75, 20);
    introStarted = phasesStarted = secondPhaseStarted = bossIsDead = false;
    FindGameController();
    if (GameObject* glow = aimTelegraph.get()) glow->SetActive(false);
}

void MeatBoss::Update() {
    BossPhaseState();
    MeatBossStateMachine();
    UpdateBossBar();
    if (aiming_) FitTelegraph();
}

void MeatBoss::FitTelegraph() {
    GameObject* glow = aimTelegraph.get();
    if (!glow) return;
    // The line runs along its facing up to the first wall or pillar it would hit.
    static const LayerMask walls = LayerMask::GetMask("Wall");
    const Vec3 from = glow->transform().position() + Vec3(0, 1.0f, 0);
    RaycastHit hit;
    // The distance becomes the line's z scale: a wall 12 away gives 12, no wall within reach gives
    // 40, and a very near one still leaves 0.5.
    const float length = Physics::Raycast(from, transform().forward(), hit, kTelegraphReach, walls) ? hit.distance
                                                                                                      : kTelegraphReach;
    glow->transform().SetLocalScale(Vec3(1, 1, std::max(0.5f, length)));
}

void MeatBoss::MeatBossStateMachine() {
    switch (bossPhase) {
        case 0:
            if (!playerInRoom) break;
            MeatBossIntroduction();
            break;
        case 1:
            Log::Info("FIRST PHASE");
            CameraZoomIn();
            MeatBounceBehaviour();
            break;
        case 2:
            Log::Info("SECOND PHASE");
            // This case runs every frame, so the flag keeps a second repeating spawn from being
            // added. The repetition isn't tied to the phase and goes on until MeatBossDies cancels
            // it.
            if (!secondPhaseStarted) {
                InvokeRepeating(&MeatBoss::SpawnTrace, 0.1f, kTraceEvery);
                secondPhaseStarted = true;
            }
            MeatBounceBehaviour();
            break;
        case 3:
            Log::Info("THIRD PHASE");
            MeatBounceBehaviour();
            break;
        case 4:
            Log::Info("FOURTH PHASE");
            if (!bossIsDead) MeatBossDies();
            break;
        default: break;
    }
}

void MeatBoss::MeatBossIntroduction() {
    Log::Info("MeatBoss Intro");
    CameraZoomOut();
    // The phase stays 0 during the 3 second wait, so this method is called again each frame;
    // without this check every call would start another StartPhaseOne.
    if (introStarted) return;
    PlayBossMusic();
    if (Animator* a = meatBossAnim.get()) a->SetEnabled(true);
    StartCoroutine(StartPhaseOne(3));
    introStarted = true;
}

Routine MeatBoss::StartPhaseOne(float delay) {
    co_await Wait::Seconds(delay);
    phasesStarted = true;
    bossPhase = 1;
    if (AudioSource* drag = meatBossDragAudio.get()) drag->Play();
    ShowBossBar();
}

void MeatBoss::MeatBounceBehaviour() {
    Log::Info("Meat Bounce Behaviour");
    // While it bounces, the heading belongs to FixedUpdate's spin. Otherwise it keeps turning to
    // the player, during the aim as well, so the launch follows the facing at the end of the
    // delay.
    if (isBouncing) return;
    Log::Info("Meat Boss Look At Player");
    if (Transform* target = player.get()) {
        const Vec3 to = target->position() - transform().position();
        if (SqrMagnitude(to) > 1e-6f) {
            // Only the heading: the rotation's x and z parts dropped, the rest normalised.
            Quat q = LookRotation(to);
            q.x = 0;
            q.z = 0;
            if (const float n = std::sqrt(q.w * q.w + q.y * q.y); n > 1e-6f) transform().SetRotation(Quat(q.w / n, 0, q.y / n, 0));
        }
    }
    // Claimed here and given back only by StopBouncing, so one attack runs at a time although this
    // is called every frame.
    if (canAttack) {
        canAttack = false;
        StartCoroutine(MeatBossAttack(kAimTime));
    }
}

Routine MeatBoss::MeatBossAttack(float delay) {
    Log::Info("Meat Boss ATTACK!");
    aiming_ = true;
    if (GameObject* glow = aimTelegraph.get()) glow->SetActive(true);
    if (AudioSource* voice = meatBossAudio.get(); voice && aimClip) voice->PlayOneShot(aimClip);
    if (Animator* a = meatBossAnim.get()) a->SetBool("Aiming", true);
    co_await Wait::Seconds(delay);
    aiming_ = false;
    if (GameObject* glow = aimTelegraph.get()) glow->SetActive(false);
    if (Animator* a = meatBossAnim.get()) {
        a->SetBool("Aiming", false);
        a->SetBool("Bouncing", true);
    }
    if (Rigidbody* body = meatBody.get()) body->AddForce(transform().forward() * attackSpeed, ForceMode::Impulse);
    isBouncing = true;
    // The bounce time counts from the launch, so a full round takes 2 + 4 = 6 seconds.
    StartCoroutine(StopBouncing(kBounceTime));
}

Routine MeatBoss::StopBouncing(float t) {
    co_await Wait::Seconds(t);
    Log::Info("STOP Bouncing!");
    if (Rigidbody* body = meatBody.get()) body->SetVelocity(Vec3(0, 0, 0));
    canAttack = true;
    isBouncing = false;
    if (Animator* a = meatBossAnim.get()) a->SetBool("Bouncing", false);
}

void MeatBoss::FixedUpdate() {
    if (bossPhase < 1 || bossPhase > 3 || !isBouncing) return;
    // A turn rate: at 40 per second, a 4 second bounce turns the body by 160. The spin leaves the
    // direction of travel alone.
    transform().Rotate(Vec3(0, 1, 0), rotateForce * Time::deltaTime());
    if (Rigidbody* body = meatBody.get()) {
        const Vec3 v = body->velocity();
        // Kept for Bounce, because by the time a contact is reported the impact may already have
        // changed the body's own velocity. Height is dropped to keep the ricochet level.
        lastFrameVelocity = Vec3(v.x, 0, v.z);
    }
}

void MeatBoss::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    // Bullets only cost life; returning here keeps a shot from deflecting the body or setting off
    // the smash.
    if (other && other->CompareTag(MyTags::BULLET_TAG)) {
        bossLife -= BulletDamage(*other);
        return;
    }
    // No bounce before the fight, nor once the body is dead and still.
    if (bossPhase == 0 || bossIsDead || collision.contacts.empty()) return;
    Log::Info("Bounce");
    // Two walls met in one step are one smash to hear (twice over, it clips).
    if (AudioSource* voice = meatBossAudio.get(); voice && smashMeatClip && smashHeardFrame_ != Time::frameCount()) {
        voice->PlayOneShot(smashMeatClip);
        smashHeardFrame_ = Time::frameCount();
    }
    if (Animator* a = meatBossAnim.get()) a->SetTrigger("Smash");
    Bounce(collision.contacts.front().normal);
}

void MeatBoss::Bounce(const Vec3& collisionNormal) {
    const Vec3 flat(collisionNormal.x, 0, collisionNormal.z);
    // A contact from straight above or below (the floor) has no heading to bounce off.
    if (SqrMagnitude(flat) < 1e-6f) return;
    isBouncing = true;
    const float speed = Magnitude(lastFrameVelocity);
    if (speed < 1e-6f) return;
    // Mirrors the heading and keeps the speed: (6, 0, 8) against a wall with normal (-1, 0, 0) has
    // speed 10 and leaves as (-6, 0, 8).
    const Vec3 direction = Reflect(Normalized(lastFrameVelocity), Normalized(flat));
    if (Rigidbody* body = meatBody.get()) body->SetVelocity(Vec3(speed * direction.x, 0, speed * direction.z));
}

void MeatBoss::SpawnTrace() {
    if (!meatTraceTemplate) return;
    const Vec3 at = transform().position();
    // Laid flat by the 90 about x and turned at random. The height is a fixed 0.01 instead of the
    // body's, which relies on a floor at height 0.
    Instantiate(*meatTraceTemplate, Vec3(at.x, 0.01f, at.z), Euler({90, Random::RangeFloat(0, 360), 0}));
}

void MeatBoss::OnTriggerEnter(Collider& other) {
    if (bossIsDead || Time::timeAsDouble() < hurtAt_ + kContactGrace) return;
    // The grace starts only when the player was really hurt: after a hit at 12.0, touches before
    // 13.0 are ignored. The very low starting value lets the first touch count.
    if (HurtPlayer(other, transform().position(), kContactDamage, 5, 60)) hurtAt_ = Time::timeAsDouble();
}

void MeatBoss::MeatBossDies() {
    Log::Info("Meat Boss IS DEAD!!");
    if (AudioSource* drag = meatBossDragAudio.get()) drag->Stop();
    CancelInvoke();
    // Must come before the StartCoroutine calls below, or it would cancel them too. An attack cut
    // off here never reaches its own clean-up, so the aim flag and the glow are reset by hand.
    StopAllCoroutines();
    bossIsDead = true;
    aiming_ = false;
    if (GameObject* glow = aimTelegraph.get()) glow->SetActive(false);
    // Reused with no delay to bring a body killed in mid-bounce to a halt.
    StartCoroutine(StopBouncing(0));
    // Only the first child is hidden; the boss object itself stays active, as ShowPortal and the
    // bar's update still have to run on it.
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    if (Collider* body = meatCollider.get()) body->SetEnabled(false);
    if (Collider* touch = touchVolume.get()) touch->SetEnabled(false);
    if (GameObject* left = remains.get()) left->SetActive(true);
    if (ParticleSystem* burst = deathBurst.get()) burst->Play();
    if (AudioSource* voice = meatBossAudio.get(); voice && deathClip) voice->PlayOneShot(deathClip);
    // The way out: the room's end pad lights up a moment later.
    StartCoroutine(ShowPortal(kPortalDelay));
}

}  // namespace rezo
