/*
 * A coroutine started in Start ticks the tank until it dies, and each tick steps the hurt flash,
 * then the movement states, then the touch damage. Move is a cycle of waiting, walking and raging,
 * steered by the ground distance to the player and by two clocks, rageTime and followTime. Hurt
 * feeds back into it by widening both distances, and the rage flag set in Move makes Hurt ignore
 * hits. Die ends the loop through the die flag and hands the body over to the ragdoll and the
 * dissolve.
 */
#include "game/enemies/enemy_tank_script.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/physics/physics.h"
#include "game/enemies/drop_item_controller.h"
#include "game/player/camera_follow.h"

namespace rezo {

void EnemyTankScript::Awake() {
    ragdollColliders.clear();
    for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true)) ragdollColliders.emplace_back(body);
    if (GameObject* box = hitBoxEnemy.get()) mainCollider = box->GetComponent<Collider>();
    SetRagdollState(false);
}

void EnemyTankScript::Start() {
    rageAtack = false;
    die = false;
    cam = FindObjectOfType<CameraFollow>();
    source = GetComponent<AudioSource>();
    if (GameObject* controller = GameObject::Find("GameController")) {
        dropController = controller->GetComponent<DropItemController>();
    }
    if (GameObject* player = GameObject::Find("Player")) target = player->transform();
    agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) {
        a->SetSpeed(speed);
        dest = a->destination();
    }
    totalLife = life;
    UpdateLifeBar();
    // Started last, so the loop finds its target, agent and life already set.
    StartCoroutine(UpdateAI());
}

Routine EnemyTankScript::UpdateAI() {
    while (!die) {
        HurtFlashStep(materialMain.get(), damageValue);
        Move();
        Atack();
        co_await Wait::Seconds(kTick);
    }
}

void EnemyTankScript::PlayState(const char* name) {
    if (Animator* a = anim.get(); a && a->enabled()) a->Play(name);
}

void EnemyTankScript::Move() {
    Transform* t = target.get();
    if (!t) return;
    NavMeshAgent* a = agent.get();
    const Vec3 here = transform().position();
    dest = t->position();
    const float d = Distance(Vec3(here.x, 0, here.z), Vec3(dest.x, 0, dest.z));
    // The frame's delta once per tick: the tank's clocks run slower than real time.
    const float delta = Time::deltaTime();
    switch (state) {
        case Waiting:
            followTime -= delta;
            PlayState("IdleTankv2");
            if (a) a->SetDestination(here);
            // With the default distances walking begins nearer than 9 units and ends beyond 14;
            // the gap keeps a player near one limit from flipping the state on each tick.
            if (d < followDistance && followTime <= 0) {
                state = Walking;
                // Waiting drives this clock below zero and Raging counts up from it, so a negative
                // remainder would lengthen the rage.
                followTime = 0;
            }
            Log::Info("Esperando tanke");
            break;
        case Walking:
            Log::Info("Caminando tanke");
            if (a) {
                a->SetAcceleration(2);
                a->SetSpeed(speed);
            }
            PlayState("TankWalk");
            if (a) a->SetDestination(dest);
            rageTime += delta;
            if (rageTime >= maxRageTime) {
                if (AudioSource* s = source.get()) s->PlayOneShot(rageSound, 1);
                state = Raging;
                rageTime = 0;
            }
            // Tested after the rage clock, so a player beyond the limit sends the tank back to
            // waiting even on the tick that would have begun a rage.
            if (d > stopDistance) {
                state = Waiting;
                rageTime = 0;
            }
            break;
        case Raging:
            rageAtack = true;
            if (Renderer* shape = enemyShape.get()) shape->SetMaterial(RageMaterial);
            if (a) {
                a->SetAcceleration(5);
                a->SetSpeed(speed * 4);
            }
            PlayState("TankRun");
            if (a) a->SetDestination(dest);
            followTime += delta;
            if (followTime >= maxFollowTime) {
                if (Renderer* shape = enemyShape.get()) shape->SetMaterial(standarMaterial);
                stopDistance = kAwakeDistance;
                followDistance = kAwakeDistance;
                rageAtack = false;
                state = Waiting;
                // Waiting has to count this off before the tank may walk again: 0.35 with the
                // default maxFollowTime of 0.7.
                followTime = maxFollowTime * 0.5f;
            }
            break;
        default: break;
    }
}

void EnemyTankScript::Atack() {
    const Vec3 here = transform().position();
    for (Collider* c : Physics::OverlapSphere(here, kTouchRadius, WhatIsPlayer)) {
        GameObject& other = c->gameObject();
        IDamageable* victim = DamageableOn(other, true);
        if (!victim) continue;
        const Vec3 there = other.transform().position();
        victim->Hurt(damage);
        victim->EnableKnockback(Vec3(there.x - here.x, 0, there.z - here.z), 2, 35);
    }
}

void EnemyTankScript::Hurt(float Damage) {
    if (rageAtack || die) return;
    // A hit from afar wakes the tank: a player 50 units away, out of reach of the default 9, now
    // counts as near.
    stopDistance = kAwakeDistance;
    followDistance = kAwakeDistance;
    life -= Damage;
    UpdateLifeBar();
    damageValue = 1;
    if (life <= 0) Die();
}

void EnemyTankScript::EnableKnockback(Vec3, float, float) {}

void EnemyTankScript::Die() {
    if (die) return;
    if (NavMeshAgent* a = agent.get()) {
        a->SetSpeed(0);
        a->SetDestination(transform().position());
    }
    die = true;
    if (GameObject* hud = lifeHUDGO.get()) hud->SetActive(false);
    // The animator goes off before the ragdoll comes on, so it no longer poses the limbs that
    // physics is to move.
    if (Animator* a = anim.get()) a->SetEnabled(false);
    SetRagdollState(true);
    DissolveStyle style;
    style.stepEachFrame = true;
    StartCoroutine(Dissolve({materialMain}, disolveMat, block, style));
    LeaveRoom();
}

}  // namespace rezo
