#pragma once
// EnemyTurretBehavior: a fixed gun. It fires its pooled bullets on a steady timer and, once it
// has seen the player within 8 units, turns its head after them wherever they go. Takes hits but
// no status effects and no push.

#include "game/enemies/enemy.h"

#include "engine/physics/layer_mask.h"
#include "engine/render/line_renderer.h"

#include <vector>

namespace rezo {

class EnemyTurretBehavior : public Enemy {
public:
    static constexpr float kSightRadius = 8;
    static constexpr int kPoolSize = 6;
    static constexpr int kFired = 5;  // bullets 0..4 take turns

    Ref<GameObject> objectRotate;
    Ref<GameObject> lifeHUD;
    bool followTarget = true;
    float startTimeBtwShoot = 1.5f;
    float timeBtwShoot = 1.5f;
    Ref<Transform> firePoint;
    TemplateRef bullet;
    Ref<Renderer> enemyShape;
    LayerMask WhatIsEnemy;
    LayerMask WhatIsPlayer;
    Ref<LineRenderer> electricLine;
    MaterialRef disolveMat;
    MaterialPropertyBlock block;

    // IDamageable
    void Hurt(float Damage) override;
    void EnableKnockback(Vec3 direction, float time, float force) override;

    void DetectTarget();
    // Turns the head toward the target, about the vertical axis only.
    void Move() override;
    void Atack() override;
    void Die() override;

    bool hasSeenPlayer() const;
    const std::vector<Ref<GameObject>>& Bullets() const { return bullets; }

protected:
    void OnDestroy() override { DestroyPool(bullets); }
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Ref<Transform> target;
    int ibullet = 0;
    std::vector<Ref<GameObject>> bullets;
    std::vector<Ref<Renderer>> materials;
    bool freeze = false;
};

}  // namespace rezo
