#include "game/bosses/franken_script.h"

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collision.h"
#include "game/bosses/boss.h"

#include <cmath>

namespace rezo {

namespace {

// The punch clip opens and closes the hit volume; the scream clip lets him act again.
void RegisterFrankenEvents() {
    static const bool registered = [] {
        AnimationEvents::Register("ActivateAttackCol", &FrankenScript::ActivateAttackCol);
        AnimationEvents::Register("DeactivateAttackCol", &FrankenScript::DeactivateAttackCol);
        AnimationEvents::Register("FrankenBackFromScream", &FrankenScript::FrankenBackFromScream);
        return true;
    }();
    (void)registered;
}

}  // namespace

void FrankenScript::Awake() {
    RegisterFrankenEvents();
    frankenAnim = GetComponent<Animator>();
    frankenBody = GetComponent<Rigidbody>();
    frankenAudio = GetComponent<AudioSource>();
    // The solid body; the touch volumes are triggers.
    for (Collider* c : gameObject().GetComponents<Collider>()) {
        if (!c->isTrigger()) frankenCollider = *c;
    }
    if (GameObject* p = GameObject::Find("Player")) player = p->transform();
}

void FrankenScript::Start() {
    frankenLife = 1;
    frankenSpeed = 1;
    canAttack = true;
    isAlive = isAttacking = madAttackActive = frankenMad = false;
}

void FrankenScript::Update() {
    if (!isAlive) return;
    // Walked by hand with a live body, he can be thrown out of his lab or pressed through its
    // floor; out there he could never be reached again and the lab would stay shut: back where
    // he last stood in it.
    const Vec3 here = transform().position();
    const Transform* lab = transform().parent();
    const Vec3 centre = lab ? lab->position() : lastStanding;
    const float out = std::hypot(here.x - centre.x, here.z - centre.z);
    if (here.y < standingHeight - kFallLimit || (lab && out > kLabReach)) {
        transform().SetPosition(lastStanding);
        if (Rigidbody* body = frankenBody.get()) body->SetVelocity({0, 0, 0});
    } else if (std::fabs(here.y - standingHeight) < kStandingSlack) {
        lastStanding = here;
    }
    if (madAttackActive && !frankenMad) {
        BerserkAttack();
    } else if (!frankenMad) {
        FrankenMove();
    }
}

void FrankenScript::LookAtPlayer() {
    const Transform* target = player.get();
    if (!target) return;
    const Vec3 to = target->position() - transform().position();
    const Vec3 level{to.x, 0, to.z};
    if (Magnitude(level) > 1e-4f) transform().SetRotation(LookRotation(level));
}

void FrankenScript::StepTowardsPlayer() {
    const Transform* target = player.get();
    if (!target) return;
    const Vec3 here = transform().position();
    // Straight at the player over the ground, his own height kept.
    Vec3 there = target->position();
    there.y = here.y;
    transform().SetPosition(MoveTowards(here, there, frankenSpeed * Time::deltaTime()));
}

void FrankenScript::FrankenMove() {
    const Transform* target = player.get();
    if (!target) return;
    const float d = Distance(transform().position(), target->position());
    if (!isAttacking) LookAtPlayer();
    if (d > kPunchReach && !isAttacking) {
        StepTowardsPlayer();
        if (Animator* a = frankenAnim.get()) {
            a->speed = 1;
            a->Play("FrankenWalk");
        }
    } else if (canAttack && !isAttacking) {
        FrankenAttack();
    }
}

void FrankenScript::FrankenAttack() {
    isAttacking = true;
    canAttack = false;
    // From its start: a punch that follows the last one at once would otherwise go on from where
    // that one was, past the events that open and close its volume, and never end.
    if (Animator* a = frankenAnim.get()) a->Play("FrankenPunch", -1, 0);
}

void FrankenScript::ActivateAttackCol() {
    PlayOnce(frankenHitClip);
    if (GameObject* hit = attackCol.get()) hit->SetActive(true);
    Log::Info("Punch attack start");
}

void FrankenScript::DeactivateAttackCol() {
    if (GameObject* hit = attackCol.get()) hit->SetActive(false);
    Log::Info("Punch attack ended");
    canAttack = true;
    isAttacking = false;
}

void FrankenScript::InitFrankenBerserk() {
    if (isAttacking || !canAttack) return;
    canAttack = false;
    frankenSpeed = 3;
    madAttackActive = true;
    PlayOnce(frankenAngryClip);
    StartCoroutine(EndBerserkAttack(kBerserkLength));
}

Routine FrankenScript::EndBerserkAttack(float delay) {
    Log::Info("End berserk attack");
    co_await Wait::Seconds(delay);
    if (Animator* a = frankenAnim.get()) {
        a->speed = 1;
        a->Play("FrankenIdle");
    }
    Log::Info("Berserk attack ended");
    frankenSpeed = 1;
    madAttackActive = false;
    canAttack = true;
    isAttacking = false;
}

void FrankenScript::BerserkAttack() {
    isAttacking = true;
    LookAtPlayer();
    StepTowardsPlayer();
    if (Animator* a = frankenAnim.get()) {
        a->speed = 3;
        a->Play("FrankenWalk");
    }
}

void FrankenScript::FrankenIsAlive() {
    PlayOnce(frankenAliveClip);
    if (Animator* a = frankenAnim.get()) a->SetTrigger("IsAlive");
    StartCoroutine(ReadyToFight(kWakeTime));
}

Routine FrankenScript::ReadyToFight(float delay) {
    co_await Wait::Seconds(delay);
    if (Collider* c = frankenCollider.get()) c->SetEnabled(true);
    if (Rigidbody* body = frankenBody.get()) body->SetIsKinematic(false);
    if (transform().childCount() > 0) {
        Transform& first = *transform().GetChild(0);
        const Vec3 here = transform().position();
        first.SetPosition({here.x, 0, here.z});
    }
    standingHeight = transform().position().y;
    lastStanding = transform().position();
    isAlive = true;
}

void FrankenScript::SetFrankenLife(float bossLife) {
    frankenLife = bossLife * 37.37f / 100;
    maxFrankenLife = frankenLife;
}

void FrankenScript::FrankenScream() {
    frankenMad = true;
    // A scream cuts a punch short: the punch's volume closes and the punch is over, or the clip
    // that would have closed it never gets there and he stands frozen for good.
    if (isAttacking && !madAttackActive) DeactivateAttackCol();
    if (Animator* a = frankenAnim.get()) {
        a->speed = 1;
        a->Play("FrankenScream", -1, 0);
    }
    PlayOnce(frankenScreamClip);
}

void FrankenScript::FrankenBackFromScream() { frankenMad = false; }

void FrankenScript::Die() {
    if (Collider* c = frankenCollider.get()) c->SetEnabled(false);
    // A punch under way ends with him: no blow from the fallen body.
    if (GameObject* hit = attackCol.get()) hit->SetActive(false);
    if (Animator* a = frankenAnim.get()) a->speed = 1;
    isAlive = false;
    PlayOnce(frankenDeathClip);
    if (Animator* a = frankenAnim.get()) a->Play("FrankenDeath");
    StopAllCoroutines();
    CancelInvoke();
}

void FrankenScript::PlayOnce(const AudioClipRef& clip) {
    if (AudioSource* voice = frankenAudio.get(); voice && clip) voice->PlayOneShot(clip);
}

void FrankenScript::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    frankenLife -= Boss::BulletDamage(*collision.gameObject);
}

void FrankenScript::OnTriggerEnter(Collider& other) {
    Boss::HurtPlayer(other, transform().position(), kTouchDamage, kTouchTime, kTouchForce);
}

}  // namespace rezo
