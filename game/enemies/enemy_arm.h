#pragma once
// EnemyArm: a stationary arm that turns after the player, points its jointed part at them and
// every few seconds charges for a second and fires a pooled bullet. It holds its fire while a
// cinematic runs. Takes hits but no status effects and no push.

#include "game/enemies/enemy.h"

#include <vector>

namespace rezo {

class EnemyArm : public Enemy {
public:
    static constexpr float kChargeTime = 1;
    static constexpr float kNearest = 0.5f;  // nearer than this the arm stops turning
    static constexpr float kShowLifeAfter = 0.41f;
    static constexpr int kPoolSize = 6;

    // Designer-set (private in spirit: only the template writes them).
    Ref<GameObject> ikFollow;
    float startTimeBtwShoot = 2;
    float timeBtwShoot = 2;
    Ref<Transform> firePoint;
    TemplateRef bullet;
    Ref<ParticleSystem> chargeEffect;
    Ref<GameObject> lifeHUDGO;
    MaterialRef disolveMat;
    MaterialPropertyBlock block;
    Ref<Renderer> materialMain;
    Ref<Collider> m_Collider;
    // The sweep of the arm's base, restarted by its animation.
    Ref<GameObject> sweep;
    float damageValue = 0;

    // IDamageable
    void Hurt(float Damage) override;
    void EnableKnockback(Vec3 direction, float time, float force) override;

    void Move() override;
    void Atack() override;
    void Die() override;

    // Called by the arm's animation: switches the base's sweep on afresh, so its hit box lives
    // once more.
    void Sweep();

    bool charging() const { return shooting; }
    int nextBullet() const { return ibullet; }
    const std::vector<Ref<GameObject>>& Bullets() const { return bullets; }

protected:
    void OnDestroy() override { DestroyPool(bullets); }
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Routine ChargeAndFire();
    Routine ShowLife();

    Ref<Transform> target;
    int ibullet = 0;
    std::vector<Ref<GameObject>> bullets;
    bool shooting = false;
};

}  // namespace rezo
