/*
 * Carries one bullet from launch to impact as its bullet type describes. OnEnable starts the
 * launch coroutine, which picks a look, waits, then arms the bullet and gives it its impulse; a
 * hit, a spent lifetime or a cinematic ends it through DisableBullet. activeBullet marks the time
 * between the two. InitiealizeBullet has to supply the origin and muzzle before the launch reads
 * them. The type behind `bullet` is shared, so what TransferAtributes and AddPasiveEffects write
 * reaches whatever else uses that type.
 */
#include "game/player/bullet_behavior.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "game/core/i_altered_effects.h"
#include "game/core/i_damageable.h"
#include "game/core/singleton.h"

namespace rezo {

void BulletBehavior::InitiealizeBullet(Transform* _shootPoint, Transform* _originshoot) {
    shootPoint = _shootPoint;
    originShoot = _originshoot;
}

void BulletBehavior::Awake() {
    // Hidden until the launch coroutine shows it.
    ShowHead(false);
    if (GameObject* controller = GameObject::Find("GameController")) {
        audioSource = controller->GetComponent<AudioSource>();
    }
    rigid = GetComponent<Rigidbody>();
    if (bullet) lifeTime = bullet->lifeTime;
}

void BulletBehavior::OnEnable() {
    StartCoroutine(EleguirDireccion(kLaunchWait));
    Log::Info("Disparando");
}

Routine BulletBehavior::EleguirDireccion(float time) {
    if (!bullet) co_return;
    MeshRenderer* look = GetComponent<MeshRenderer>();
    // Each effect rolls in turn; a later passing effect's look covers an earlier one's.
    const struct {
        bool flag;
        float porcentage;
        const MaterialRef& material;
    } effects[] = {
        {bullet->bulletPoisoned, bullet->poisonPorcentage, bullet->poisonMaterial},
        {bullet->lifeAbsortionBullet, bullet->absortionPorcentage, bullet->absortionMaterial},
        {bullet->freezeBullet, bullet->freezePorcentage, bullet->freezeMaterial},
        {bullet->electricBullet, bullet->electricPorcentage, bullet->electricMaterial},
        {bullet->fireBullet, bullet->firePorcentage, bullet->fireMaterial},
    };
    for (const auto& effect : effects) {
        probability = Random::RangeInt(0, 101);
        // A passing effect without a material leaves the look as it was.
        if (EffectPasses(effect.flag, effect.porcentage) && look && effect.material) {
            look->SetSharedMaterial(effect.material);
        }
    }
    recoil = Random::RangeFloat(-bullet->recoil, bullet->recoil);
    // The clock starts before the launch wait, and Update counts it down during the wait too, so
    // the wait comes out of the flight time.
    lifeTime = bullet->lifeTime;
    // The position is set once, before the wait, but a bullet with a muzzle takes the muzzle's
    // rotation again at launch: turning during the wait still turns the shot.
    if (Transform* origin = originShoot.get()) transform().SetPosition(origin->position());
    if (Transform* point = shootPoint.get()) transform().SetRotation(point->rotation());

    if (ParticleSystem* pre = preEffect.get()) {
        pre->Play();
        co_await Wait::Seconds(time);
    } else {
        // With no pre-effect to wait out, `time` is ignored and the launch comes one frame later.
        co_await Wait::NextFrame();
    }

    ShowHead(true);
    SetColliderEnabled(true);
    // Until this is set DisableBullet returns at once, so a lifetime or cinematic that would end
    // the bullet during the wait takes effect only after it.
    activeBullet = true;

    Vec3 forward, right, up;
    bool launch = true;
    if (bullet->beetleBullet) {
        if (beetleInterphase) {
            const float a = Random::RangeFloat(0, 360);
            const float b = Random::RangeFloat(-45, 0);
            const float c = Random::RangeFloat(0, 360);
            // The random numbers serve as raw quaternion parts, not as angles, and only a unit
            // quaternion is a plain rotation, hence the normalize.
            transform().SetRotation(glm::normalize(Quat(0, a, b, c)));
        } else if (Transform* aim = target.get()) {
            transform().SetRotation(LookRotation(aim->position() - transform().position()));
        }
        // With neither interphase nor target, the rotation the bullet already has decides the
        // direction; a beetle bullet needs no muzzle to launch.
        forward = transform().forward();
        right = transform().right();
        up = transform().up();
    } else if (Transform* point = shootPoint.get()) {
        transform().SetRotation(point->rotation());
        forward = point->forward();
        right = point->right();
        up = point->up();
    } else {
        launch = false;  // no muzzle: shown, but not launched
    }
    if (launch) {
        if (Rigidbody* body = rigid.get()) {
            // With speed 20, a rolled recoil of 0.1 and upForce 1, the impulse is 20 forward, 2 to
            // the right and 1 up.
            body->AddForce(forward * bullet->speed + right * (recoil * bullet->speed) + up * bullet->upForce,
                           ForceMode::Impulse);
        }
    }
    if (AudioSource* source = audioSource.get(); source && bullet->sound) source->PlayOneShot(bullet->sound, 0.5f);
    co_await Wait::Seconds(0.05f);
}

void BulletBehavior::Update() {
    lifeTime -= Time::deltaTime();
    // A spent lifetime calls this again each frame until the object goes inactive; the
    // activeBullet test makes the repeats do nothing.
    if (lifeTime <= 0 || Singleton::Instance().InCinematic()) DisableBullet();
}

void BulletBehavior::FixedUpdate() {
    Rigidbody* body = rigid.get();
    if (!body || !bullet) return;
    // By the time a collision is reported the physics may already have changed the velocity;
    // BulletBounce needs the one the bullet came in with.
    lastFrameVelocity = body->velocity();
    if (bullet->follow && !bullet->beetleBullet) {
        const std::vector<Collider*> found = Physics::OverlapSphere(transform().position(), bullet->rangeFollow, Enemies);
        if (!found.empty()) {
            // The first collider found is chased, not the nearest. The velocity grows with the
            // offset: at speed 10 the gain is 5, so an enemy 3 away in x and 4 in z gives (15, 0,
            // 20), and the bullet slows as it closes in.
            const Vec3 enemy = found.front()->transform().position();
            const Vec3 here = transform().position();
            const float gain = bullet->speed * 0.5f;
            body->SetVelocity({(enemy.x - here.x) * gain, 0, (enemy.z - here.z) * gain});
        }
    }
    if (bullet->useGravity) GravityBullet();
}

// With a gravity of -10 and a gravityForce of 0.1, each step takes 1 from the vertical speed. It
// runs after the homing, which sets that speed to 0.
void BulletBehavior::GravityBullet() {
    // The whole change at every physics step, not scaled by the step's length.
    if (Rigidbody* body = rigid.get()) {
        body->SetVelocity(body->velocity() + Dir3::up * Physics::gravity().y * bullet->gravityForce);
    }
}

// A bullet that does not bounce ends at its first collision, whatever it struck; a bouncing one
// hurts what it meets and flies on until its lifetime or a cinematic ends it.
void BulletBehavior::OnCollisionEnter(const Collision& collision) {
    if (!bullet || !collision.gameObject) return;
    if (bullet->bounce && !collision.contacts.empty()) BulletBounce(collision.contacts.front().normal);
    GameObject& struck = *collision.gameObject;
    if (IDamageable* damageable = struck.GetComponentInParent<IDamageable>()) {
        damageable->Hurt(bullet->damage);
        // Along the ground: a shot that meets its target low or high (a bolt fired from above,
        // or made inside the body it hits) pushes it away, never up onto what fired it.
        Vec3 away = struck.transform().position() - transform().position();
        away.y = 0;
        damageable->EnableKnockback(away, 5, bullet->knockback);
    }
    // The struck object may have gone inactive through its own hurt; its effects still apply.
    if (struck.GetComponent<IAlteredEffects>()) ApplyEffects(struck);
    if (!bullet->bounce) DisableBullet();
}

void BulletBehavior::ApplyEffects(GameObject& struck) {
    // The `true` includes inactive objects, which matters when the hurt just before has switched
    // the target off.
    IAlteredEffects* effects = struck.GetComponentInParent<IAlteredEffects>(true);
    if (!effects) return;
    const Bullet& b = *bullet;
    if (EffectPasses(b.bulletPoisoned, b.poisonPorcentage)) {
        // Of the five effects only poison is scaled by ExtraDamage here: damage 20 with an
        // ExtraDamage of 1.5 gives 3. The same bullet absorbs 4, shocks for 10 and burns for 1.
        effects->Poisoned(b.damage * Singleton::Instance().ExtraDamage() * 0.1f, 5);
    }
    if (EffectPasses(b.lifeAbsortionBullet, b.absortionPorcentage)) effects->LifeAbsortion(b.damage * 0.2f);
    if (EffectPasses(b.freezeBullet, b.freezePorcentage)) effects->Freeze(true, 2.5f);
    if (EffectPasses(b.electricBullet, b.electricPorcentage)) effects->Electric(b.damage * 0.5f, 5);
    if (EffectPasses(b.fireBullet, b.firePorcentage)) effects->Burned(b.damage * 0.05f, 20);
}

// Keeps the rebound level. At speed 10, a velocity of (6, 0, 8) against a normal of (-1, 0, 0)
// leaves as (-6, 0, 8). The vertical part of the reflection is dropped without rescaling, so a
// bullet that came in falling leaves slower than speed.
void BulletBehavior::BulletBounce(Vec3 normal) {
    if (!bullet || !bullet->bounce) return;
    normal.y = 0;
    normal = Normalized(normal);
    const Vec3 r = Normalized(Reflect(Normalized(lastFrameVelocity), normal));
    const Vec3 level{r.x, 0, r.z};
    // A zero vector has no direction to look along, so the old rotation stays.
    if (Magnitude(level) > 0) transform().SetRotation(LookRotation(level));
    if (Rigidbody* body = rigid.get()) body->SetVelocity({bullet->speed * r.x, 0, bullet->speed * r.z});
}

// Runs once per launch. The object itself stays active, since the impact effect and the coroutine
// that ends it still have to run; only the collider, the motion and the head stop now.
void BulletBehavior::DisableBullet() {
    if (!activeBullet) return;
    activeBullet = false;
    StartCoroutine(ActiveImpactEffect(kImpactTime));
    SetColliderEnabled(false);
    if (Rigidbody* body = rigid.get()) body->SetVelocity({0, 0, 0});
    ShowHead(false);
}

Routine BulletBehavior::ActiveImpactEffect(float time) {
    if (ParticleSystem* impact = impactEffect.get()) impact->Play();
    co_await Wait::Seconds(time);
    // The object is switched off, not destroyed: enabling it again runs OnEnable and launches it
    // anew.
    gameObject().SetActive(false);
}

void BulletBehavior::SeleccionarBala() {
    if (!bullet) return;
    Log::Info("Primer bullet en entrar: " + bullet->ToString());
    if (bullet->enemyBullet || bullet->beetleBullet) {
        // Enemy and beetle bullets are pointed at the first type in their list, which leaves the
        // shared type unwritten; the others have the chosen type copied into theirs.
        if (!actualBullet.empty() && actualBullet[0]) bullet = actualBullet[0];
        Log::Info("Es bala enemigo o beetle");
        return;
    }
    Log::Info("Es otra bala culera: " + bullet->ToString());
    TransferAtributes();
}

// Copies the chosen type over the current one, except bulletName, enemyBullet and trail. Effects
// granted by AddPasiveEffects are overwritten too, so they have to be granted after this. An index
// outside the list, such as 3 in a list of 3, or an empty entry changes nothing.
void BulletBehavior::TransferAtributes() {
    const int index = Singleton::Instance().ActualBullet();
    if (!bullet || index < 0 || index >= static_cast<int>(actualBullet.size()) || !actualBullet[index]) return;
    const Bullet& s = *actualBullet[index];
    Bullet& b = *bullet;
    b.name = s.name;
    b.speed = s.speed;
    b.upForce = s.upForce;
    b.knockback = s.knockback;
    b.damage = s.damage;
    b.lifeTime = s.lifeTime;
    b.bounce = s.bounce;
    b.useGravity = s.useGravity;
    b.gravityForce = s.gravityForce;
    b.recoil = s.recoil;
    b.follow = s.follow;
    b.rangeFollow = s.rangeFollow;
    b.bulletPoisoned = s.bulletPoisoned;
    b.poisonMaterial = s.poisonMaterial;
    b.poisonPorcentage = s.poisonPorcentage;
    b.lifeAbsortionBullet = s.lifeAbsortionBullet;
    b.absortionMaterial = s.absortionMaterial;
    b.absortionPorcentage = s.absortionPorcentage;
    b.freezeBullet = s.freezeBullet;
    b.freezeMaterial = s.freezeMaterial;
    b.freezePorcentage = s.freezePorcentage;
    b.fireBullet = s.fireBullet;
    b.fireMaterial = s.fireMaterial;
    b.firePorcentage = s.firePorcentage;
    b.electricBullet = s.electricBullet;
    b.electricMaterial = s.electricMaterial;
    b.electricPorcentage = s.electricPorcentage;
    b.mesh = s.mesh;
    b.material = s.material;
    b.trailMaterial = s.trailMaterial;
    b.hitRadio = s.hitRadio;
    b.sound = s.sound;
    b.beetleBullet = s.beetleBullet;
    // Only the trail is updated on the object itself; the new mesh, material and radius show once
    // BulletAspect runs.
    if (TrailRenderer* t = trail.get()) t->SetSharedMaterial(s.trailMaterial);
}

void BulletBehavior::BulletAspect() {
    if (!bullet) return;
    if (MeshRenderer* look = GetComponent<MeshRenderer>()) {
        // This replaces whatever material is showing, including an effect's look picked at launch.
        look->SetSharedMaterial(bullet->material);
        look->SetMesh(bullet->mesh);
    }
    if (SphereCollider* sphere = GetComponent<SphereCollider>()) sphere->SetRadius(bullet->hitRadio);
}

void BulletBehavior::AddPasiveEffects(int numPaiva, float porcentage) {
    if (!bullet) return;
    Bullet& b = *bullet;
    auto grant = [porcentage](bool& flag, float& current) {
        // The chance is only ever raised: 20 granted over 30 stays 30, while 50 makes it 50.
        flag = true;
        if (porcentage > current) current = porcentage;
    };
    switch (numPaiva) {
        case 1: grant(b.bulletPoisoned, b.poisonPorcentage); break;
        case 2: grant(b.lifeAbsortionBullet, b.absortionPorcentage); break;
        case 3: grant(b.freezeBullet, b.freezePorcentage); break;
        case 4: grant(b.fireBullet, b.firePorcentage); break;
        case 5: grant(b.electricBullet, b.electricPorcentage); break;
        default: break;
    }
}

// Takes the first free passive slot: with 0 and 1 taken, 2 becomes taken. When all are taken
// nothing changes, and the caller is not told.
void BulletBehavior::CheckStockDisponobility() {
    Singleton& run = Singleton::Instance();
    for (int i = 0; i < Singleton::kPassiveSlots; ++i) {
        if (!run.GetPasivas(i)) {
            run.SetPasivas(i, true);
            return;
        }
    }
}

void BulletBehavior::ShowHead(bool visible) {
    for (const Ref<GameObject>& part : headBullet) {
        if (GameObject* o = part.get()) o->SetActive(visible);
    }
}

void BulletBehavior::SetColliderEnabled(bool value) {
    if (SphereCollider* sphere = GetComponent<SphereCollider>()) sphere->SetEnabled(value);
}

}  // namespace rezo
