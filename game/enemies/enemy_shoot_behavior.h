#pragma once
// EnemyShootBehavior: the ranged enemy. It walks to the player until within its stop distance,
// stands and fires its own pooled bullets while the player stays in the band between its stop and
// retreat distances, and walks away from a player who comes nearer than the retreat distance. At
// death it plays its death animation for two seconds and leaves a life orb.

#include "game/enemies/altered_enemy.h"

#include "engine/nav/nav_mesh_agent.h"

#include <vector>

namespace rezo {

class EnemyShootBehavior : public AlteredEnemy {
public:
    static constexpr int kPoolSize = 6;
    // Only the first five bullets of the pool take turns.
    static constexpr int kLastFired = 4;
    static constexpr float kDeathTime = 2;

    float distance = 0;
    float stopDistance = 8;
    float retreadDistance = 4;
    float startTimeBtwShoot = 1.2f;
    float timeBtwShoot = 1;
    Ref<Transform> firePoint;
    // Where the shots fly: off the animated body, so that the "Shoot" clip's recoil does not
    // lift them over the player. Turned at the player while the shooter stands and fires; the
    // shots still leave from the firePoint. Set by the template; without it the shots fly along
    // the firePoint.
    Ref<Transform> aimPoint;
    TemplateRef bullet;
    Vec3 directionImpulse{0, 0, 0};

    // IDamageable
    void Hurt(float Damage) override;
    void EnableKnockback(Vec3 direction, float time, float force) override;

    void Move() override;
    void Atack() override;
    void Die() override;

    const std::vector<Ref<GameObject>>& Bullets() const { return bullets; }
    int nextBullet() const { return ibullet; }

protected:
    void OnDestroy() override { DestroyPool(bullets); }
    void Start() override;
    void FixedUpdate() override;
    void FreezeStarted() override;
    void FreezeEnded() override;

private:
    void CrearPullBalas();
    void FaceTarget();
    // Turns the aimPoint from the firePoint at the player.
    void AimAtTarget();
    void PlayState(const char* state);
    Routine Morir();

    Ref<Transform> target;
    Vec3 dest{0, 0, 0};
    Ref<NavMeshAgent> agent;
    int ibullet = 0;
    std::vector<Ref<GameObject>> bullets;
    bool dying = false;
};

}  // namespace rezo
