#pragma once
// EnemyFlyBehavior: the kamikaze flyer. It never chases: it flies straight at a constant speed,
// spinning, bounces off whatever it meets, and explodes on touching the player, hurting and
// throwing them back. Then it falls and is gone a second later, leaving a life orb.

#include "game/enemies/altered_enemy.h"

#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace rezo {

class EnemyFlyBehavior : public AlteredEnemy {
public:
    static constexpr float kExplosionDamage = 150;
    static constexpr float kPushTime = 5;
    static constexpr float kPushForce = 60;
    static constexpr float kFallTime = 1;

    // Designer-set.
    float rotateForce = 180;  // degrees per second about its own up axis
    Ref<ParticleSystem> explotion;
    Ref<ParticleSystem> particle;
    Ref<SphereCollider> sphereCol;
    Ref<CapsuleCollider> capsuleCol;

    // IDamageable
    void Hurt(float Damage) override;
    void EnableKnockback(Vec3 direction, float time, float force) override;

    void Move() override {}
    // The explosion: stops, blows up, its life gone.
    void Atack() override;
    void Die() override;

    // Reflects the flight it had before the contact off the contact's normal (its vertical
    // part dropped).
    void Bounce(Vec3 normal);
    bool dying() const { return dyingStarted; }
    Vec3 InitialVelocity() const { return initialVelocity; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void FreezeEnded() override;

private:
    Routine MorirCo();
    void StopLevel();
    void Fly(Vec3 velocity);

    Vec3 initialVelocity{0, 0, 0};
    Vec3 lastFrameVelocity{0, 0, 0};
    // The level velocity the flyer last gave itself (its start, a bounce, a thaw). The body's own
    // velocity is no guide at a contact: by the time the contact is told, the solver has often
    // already taken the speed into the wall off it, and a reflection of what is left loses the
    // sideways part and shuttles on one line.
    Vec3 flightVelocity{0, 0, 0};
    bool dyingStarted = false;
};

}  // namespace rezo
