/*
 * Runs a melee robot on a timed loop: look for the player, walk to them or strike, and wait for
 * the next tick. `target` carries the result of DetectTarget to Move, with the robot's own
 * transform standing for nobody. A strike sets `atacking`, which suspends detection and movement,
 * while animation events call back into the robot to open and close its hit box. Hurt leads to
 * Die, whose `die` flag ends the loop and blocks further hits.
 */
#include "game/enemies/enemy_robot_behavior.h"

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"

#include "game/enemies/drop_item_controller.h"
#include "game/player/camera_follow.h"

#include <string>

namespace rezo {
namespace {

// The animation events the robot's clips call, registered once for every robot.
void RegisterRobotEvents() {
    // The static's initialiser runs once, at the first robot's Awake; later robots skip the
    // registration.
    static const bool registered = [] {
        AnimationEvents::Register("DeactivateAtacking", &EnemyRobotBehavior::DeactivateAtacking);
        AnimationEvents::Register("ActivateHitBox", &EnemyRobotBehavior::ActivateHitBox);
        AnimationEvents::Register("DeactivateHitBox", &EnemyRobotBehavior::DeactivateHitBox);
        return true;
    }();
    (void)registered;
}

// Looks only at behaviours on the object itself, not its parents, and returns the first one that
// is damageable, or null.
IDamageable* FindDamageable(GameObject& object) {
    for (Behaviour* b : object.GetComponents<Behaviour>()) {
        if (auto* d = dynamic_cast<IDamageable*>(b)) return d;
    }
    return nullptr;
}

}  // namespace

void EnemyRobotBehavior::Awake() {
    RegisterRobotEvents();
    // Bodies must be collected first, or SetRagdollState would find none to make kinematic.
    SetColliders();
    SetRagdollState(false);
    if (GameObject* player = GameObject::Find("Player")) target = player->transform();
}

void EnemyRobotBehavior::Start() {
    source = GetComponent<AudioSource>();
    cam = FindObjectOfType<CameraFollow>();
    totalLife = life;
    UpdateLifeBar();
    if (GameObject* controller = GameObject::Find("GameController")) {
        dropController = controller->GetComponent<DropItemController>();
    }
    die = false;
    if (GameObject* player = GameObject::Find("Player")) {
        target = player->transform();
        dest = player->transform().position();
    }
    agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get(); a && target.get() != &transform()) a->SetDestination(dest);
    StartCoroutine(UpdateAI());
}

bool EnemyRobotBehavior::hasTarget() const {
    Transform* t = target.get();
    return t && t != &transform();
}

Routine EnemyRobotBehavior::UpdateAI() {
    while (!die) {
        HurtFlash();
        if (!atacking) {
            DetectTarget();
            Move();
        }
        co_await Wait::Seconds(kTick);
    }
}

void EnemyRobotBehavior::HurtFlash() { HurtFlashStep(materialMain.get(), damageValue); }

void EnemyRobotBehavior::DetectTarget() {
    const std::vector<Collider*> found =
        Physics::OverlapSphere(transform().position(), ratioDetect, WhatIsPlayer);
    if (!found.empty() && canMove && !freeze) {
        // The search above used the old radius, so a robot with a short one must first find the
        // player within it; from the next tick it looks for them out to kMinDetect.
        if (ratioDetect < kMinDetect) ratioDetect = kMinDetect;
        target = found.front()->transform();
    } else {
        target = transform();
    }
}

void EnemyRobotBehavior::Move() {
    NavMeshAgent* a = agent.get();
    const bool animated = anim.get() && anim->enabled();
    if (!hasTarget()) {
        if (a) {
            a->SetSpeed(0);
            // Its own position as the destination holds the agent in place; the speed is restored
            // further down once it walks again.
            a->SetDestination(transform().position());
        }
        if (animated) anim->Play("RobotIdle");
        Log::Info("No hay nadie");
        return;
    }
    // Measured on the ground plane: the player's origin is at the centre of its body, a unit
    // above the robot's feet, and would otherwise keep every strike out of reach.
    const Vec3 here = transform().position(), there = target->position();
    const float d = Distance(Vec3(here.x, 0, here.z), Vec3(there.x, 0, there.z));
    if (d < kAttackRange) {
        if (a) a->SetDestination(transform().position());
        Atack();
        Log::Info("Atacando");
        return;
    }
    if (a) a->SetSpeed(speed);
    if (animated) {
        anim->Play("RobotWalk");
        Log::Info("Caminando");
    }
    dest = target->position();
    if (a) a->SetDestination(dest);
}

void EnemyRobotBehavior::Atack() {
    // Every strike swings from the start, even one that follows the last before it has faded.
    if (anim.get() && anim->enabled()) anim->Play("RobotAttack", -1, 0);
    // From here UpdateAI only fades the flash, until this is cleared.
    atacking = true;
}

void EnemyRobotBehavior::ActivateHitBox() {
    if (GameObject* h = hitBox.get()) h->SetActive(true);
}

void EnemyRobotBehavior::DeactivateHitBox() {
    if (GameObject* h = hitBox.get()) h->SetActive(false);
}

void EnemyRobotBehavior::Hurt(float Damage) {
    if (die) return;
    damageValue = 1;
    StartCoroutine(DramaticImpact(0));
    // With a positive plusDetction each hit widens the search, so a robot shot from out of range
    // can come to notice the player.
    ratioDetect += plusDetction;
    life -= Damage;
    UpdateLifeBar();
    if (life <= 0) Die();
}

void EnemyRobotBehavior::EnableKnockback(Vec3 direction, float time, float force) {
    // The time is a count of impulses: DamageTest's 5 gives five pushes about 0.01 s apart, some
    // 0.05 s in all.
    StartCoroutine(CoKnockback(direction, time, force));
}

void EnemyRobotBehavior::OnCollisionEnter(const Collision& collision) {
    if (die || !collision.gameObject) return;
    GameObject& other = *collision.gameObject;
    IDamageable* victim = FindDamageable(other);
    if (!victim) return;
    Log::Info("Colliding: " + other.name());
    const Vec3 here = transform().position(), there = other.transform().position();
    const Vec3 h(there.x - here.x, 0, there.z - here.z);
    // Touching the robot's body hurts apart from any strike, and any damageable object counts, not
    // just the player.
    victim->Hurt(damage);
    victim->EnableKnockback(Normalized(h), 2, 20);
}

void EnemyRobotBehavior::Die() {
    if (GameObject* h = hitBoxEnemy.get()) h->SetActive(false);
    if (GameObject* hud = lifeHUDGO.get()) hud->SetActive(false);
    if (ParticleSystem* fx = hurtEffect.get()) fx->Play();
    // The animator goes off before the ragdoll goes on, as it would otherwise keep posing the
    // bones that physics now moves.
    if (Animator* a = anim.get()) a->SetEnabled(false);
    gameObject().SetTag("Untagged");
    if (NavMeshAgent* a = agent.get()) a->SetDestination(transform().position());
    SetRagdollState(true);
    die = true;
    StartCoroutine(Disolve());
    LeaveRoom();
}

// With the default style the body goes about 1.5 + 3 = 4.5 s after death at 60 fps, while
// LeaveRoom takes it off the room's list at once.
Routine EnemyRobotBehavior::Disolve() { return Dissolve({materialMain}, disolveMat, block, DissolveStyle{}); }

}  // namespace rezo
