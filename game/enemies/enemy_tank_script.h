#pragma once
// EnemyTankScript: the heavy walker. It waits until the player comes near, walks to them and,
// after walking long enough, charges in a rage during which no hit hurts it; it hurts the player
// by touching, ten times a second. Takes hits but no status effects and no push.

#include "game/enemies/enemy.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/layer_mask.h"

namespace rezo {

class EnemyTankScript : public Enemy {
public:
    static constexpr float kTick = 0.1f;
    static constexpr float kTouchRadius = 0.6f;
    // What a hit and the end of a rage set both distances to: the tank follows from then on.
    static constexpr float kAwakeDistance = 100;
    enum State { Waiting = 0, Walking = 1, Raging = 2 };

    float damage = 40;
    float distance = 0;
    float stopDistance = 14;
    float followDistance = 9;
    bool empujando = false;
    float impulseForce = 0;
    Ref<Renderer> enemyShape;
    MaterialRef RageMaterial;
    float maxRageTime = 1.0f;
    float maxFollowTime = 0.7f;
    LayerMask WhatIsPlayer;
    Ref<GameObject> lifeHUDGO;
    MaterialRef disolveMat;
    MaterialPropertyBlock block;
    Ref<Renderer> materialMain;
    float damageValue = 0;
    AudioClipRef rageSound;  // the roar as a rage begins

    // IDamageable
    void Hurt(float Damage) override;
    void EnableKnockback(Vec3 direction, float time, float force) override;

    void Move() override;
    // The touch: hurts and pushes whatever damageable thing is within 0.6 units.
    void Atack() override;
    void Die() override;

    int currentState() const { return state; }
    bool raging() const { return rageAtack; }

protected:
    void Awake() override;
    void Start() override;

private:
    Routine UpdateAI();
    void PlayState(const char* name);

    Ref<Transform> target;
    Vec3 dest{0, 0, 0};
    Ref<NavMeshAgent> agent;
    bool rageAtack = false;
    int state = Waiting;
    float rageTime = 0;
    float followTime = 0;
};

}  // namespace rezo
