#pragma once
// EnemyRobotBehavior: the melee robot. It stands until the player comes within its detection
// radius, walks to the player on the navigation mesh, strikes within 1 unit and hurts whatever
// damageable thing it bumps into. Takes the five status effects, one poison, burn or freeze at a
// time.

#include "game/enemies/altered_enemy.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"

namespace rezo {

class EnemyRobotBehavior : public AlteredEnemy {
public:
    // The detection radius the robot uses at least once it has seen the player.
    static constexpr float kMinDetect = 6;
    // The strike range; nearer than this the robot attacks instead of walking.
    static constexpr float kAttackRange = 1;
    static constexpr float kTick = 0.1f;
    static constexpr float kFlashStep = 0.15f;

    float velDeath = 0, velWalk = 0;
    float ratioDetect = 6;
    float distance = 0;
    float plusDetction = 5;
    Ref<Transform> hitPoint;
    LayerMask WhatIsPlayer;
    Ref<GameObject> hitBox;
    float damage = 125;
    Ref<GameObject> lifeHUDGO;
    MaterialRef disolveMat;
    MaterialPropertyBlock block;
    Ref<Renderer> materialMain;
    float damageValue = 0;

    // IDamageable
    void Hurt(float Damage) override;
    void EnableKnockback(Vec3 direction, float time, float force) override;

    void Move() override;
    void Atack() override;
    void Die() override;
    void DetectTarget();

    // Called by the robot's animations.
    void DeactivateAtacking() { atacking = false; }
    void ActivateHitBox();
    void DeactivateHitBox();

    // What the AI reads, for tests and the lab's overlay.
    bool atackingNow() const { return atacking; }
    bool canMoveNow() const { return canMove; }
    bool hasTarget() const;

protected:
    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    bool GuardsEffects() const override { return true; }
    bool ShockShowsOnBar() const override { return true; }
    // A frozen robot stands; it thaws at 2, whatever it was designed with.
    void FreezeStarted() override { speed = 0; }
    void FreezeEnded() override { speed = 2; }
    // A pushed robot stops chasing until the push is over.
    void PushStarted() override { canMove = false; }
    void PushEnded() override { canMove = true; }

private:
    Routine UpdateAI();
    Routine Disolve();
    void HurtFlash();

    Ref<Transform> target;
    Vec3 dest{0, 0, 0};
    Ref<NavMeshAgent> agent;
    Vec3 directionImpulse{0, 0, 0};
    bool activeCollision = false;
    bool canMove = true;
    bool atacking = true;
};

}  // namespace rezo
