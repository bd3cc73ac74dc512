#pragma once
// BulletBehavior: a pooled projectile of the player, an enemy or a boss. Activating its object
// launches it along its shoot point; it may home, fall and bounce; on a contact it hurts and
// pushes what it struck and may lay the status effects of its type on it; then it shows its
// impact for a second and deactivates itself, back in its owner's pool.

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/player/bullet.h"

#include <vector>

namespace rezo {

struct Pasiva;

class BulletBehavior : public Behaviour {
public:
    // Seconds of the launch's pre-effect wait and of the impact phase.
    static constexpr float kLaunchWait = 1.0f;
    static constexpr float kImpactTime = 1.0f;

    Bullet* bullet = nullptr;  // the bullet's type; set by the template or the pool owner
    Ref<TrailRenderer> trail;  // set by the template
    Ref<Transform> shootPoint;
    Ref<Transform> originShoot;
    float lifeTime = 0;
    Ref<Rigidbody> rigid;
    float recoil = 0;
    LayerMask Enemies;  // set by the template
    Ref<AudioSource> audioSource;
    Vec3 lastFrameVelocity{0, 0, 0};
    std::vector<const Pasiva*> pasivas;  // set by the template
    std::vector<Bullet*> actualBullet;   // set by the template
    int probability = 0;
    Ref<Transform> target;
    bool beetleInterphase = false;
    std::vector<Ref<GameObject>> headBullet;  // set by the template
    Ref<ParticleSystem> impactEffect;          // set by the template
    Ref<ParticleSystem> preEffect;             // set by the template
    bool activeBullet = true;

    void InitiealizeBullet(Transform* _shootPoint, Transform* _originshoot);
    // Takes the bullet's attributes anew: the run state's bullet type for the player's bullets,
    // the bullet's own type for enemies' and beetle bullets.
    void SeleccionarBala();
    void TransferAtributes();
    void BulletAspect();
    void GravityBullet();
    void BulletBounce(Vec3 normal);
    void DisableBullet();
    void AddPasiveEffects(int numPaiva, float porcentage);
    void CheckStockDisponobility();

    // Whether an effect with this flag and chance passes against the last roll.
    bool EffectPasses(bool flag, float porcentage) const { return flag && porcentage >= static_cast<float>(probability); }

    Routine EleguirDireccion(float time);
    Routine ActiveImpactEffect(float time);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void ShowHead(bool visible);
    void SetColliderEnabled(bool value);
    // Lays the status effects that pass on what the bullet struck.
    void ApplyEffects(GameObject& struck);
};

}  // namespace rezo
