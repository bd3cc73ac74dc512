/*
 * Flies an enemy on a level course that it stores itself, and ends it by explosion or by lost
 * life. Start, bounces and thaws set the course through Fly, and StopLevel clears it. Hurt only
 * lowers life; the next FixedUpdate notices the death through Die, while touching the player goes
 * straight to Atack. Both ways lead to MorirCo, and dyingStarted lets just one of them start it.
 */
#include "game/enemies/enemy_fly_behavior.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collision.h"
#include "game/enemies/drop_item_controller.h"
#include "game/player/camera_follow.h"

namespace rezo {

void EnemyFlyBehavior::Start() {
    cam = FindObjectOfType<CameraFollow>();
    source = GetComponent<AudioSource>();
    if (GameObject* controller = GameObject::Find("GameController")) {
        dropController = controller->GetComponent<DropItemController>();
    }
    initialVelocity = Vec3(speed, 0, speed);
    Fly(initialVelocity);
    // Must come before UpdateLifeBar, which divides by totalLife and measures the first damage
    // from it.
    totalLife = life;
    UpdateLifeBar();
}

void EnemyFlyBehavior::FixedUpdate() {
    // Checked ahead of the freeze, so that a frozen flyer can still die.
    Die();
    Rigidbody* body = rigid.get();
    if (freeze) {
        if (body) body->SetVelocity({0, 0, 0});
        return;
    }
    transform().Rotate(Dir3::up, rotateForce * Time::deltaTime());
    if (body) {
        const Vec3 v = body->velocity();
        lastFrameVelocity = Vec3(v.x, 0, v.z);
    }
}

void EnemyFlyBehavior::OnCollisionEnter(const Collision& collision) {
    if (!collision.contacts.empty()) Bounce(collision.contacts.front().normal);
}

// With a speed of 5, a flight heading (0.6, 0, 0.8) into a wall whose normal is (-1, 0, 0) leaves
// at (-3, 0, 4). A flyer halted by StopLevel has no stored flight, so its falling body does not
// set off again when it hits something.
void EnemyFlyBehavior::Bounce(Vec3 normal) {
    const Vec3 level(normal.x, 0, normal.z);
    // A flat floor or ceiling has no horizontal part to reflect off; the flight goes on.
    if (Magnitude(level) < 1e-4f || Magnitude(flightVelocity) < 1e-4f) return;
    const Vec3 r = Reflect(Normalized(flightVelocity), Normalized(level));
    Fly({r.x * speed, 0, r.z * speed});
}

void EnemyFlyBehavior::Fly(Vec3 velocity) {
    flightVelocity = velocity;
    if (Rigidbody* body = rigid.get()) body->SetVelocity(velocity);
}

void EnemyFlyBehavior::OnTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (entering.tag() != "Player") return;
    Atack();
    if (IDamageable* victim = DamageableOn(entering, true)) {
        // Along the ground: the flyer's origin sits on the floor under a body flying higher, so
        // the whole difference would throw the player up over the walls.
        Vec3 d = entering.transform().position() - transform().position();
        d.y = 0;
        victim->Hurt(kExplosionDamage);
        victim->EnableKnockback(d, kPushTime, kPushForce);
    }
    Log::Info("Explotar");
}

void EnemyFlyBehavior::StopLevel() {
    flightVelocity = Vec3(0, 0, 0);
    if (Rigidbody* body = rigid.get()) {
        // The vertical speed is kept so that stopping does not interrupt a fall.
        const Vec3 v = body->velocity();
        body->SetVelocity({0, v.y, 0});
    }
}

void EnemyFlyBehavior::Atack() {
    StopLevel();
    if (ParticleSystem* fx = explotion.get()) {
        fx->gameObject().SetActive(true);
        fx->Play();
        // The blast's own sound: the flyer's source falls silent as it starts dying.
        if (AudioSource* boom = fx->GetComponent<AudioSource>()) boom->Play();
    }
    // Passing the zero through UpdateLifeBar empties the bar and counts the remaining life as
    // damage dealt: a flyer exploding with 40 left adds 40.
    life = 0;
    UpdateLifeBar();
    if (!dyingStarted) {
        dyingStarted = true;
        StartCoroutine(MorirCo());
    }
}

void EnemyFlyBehavior::Die() {
    // Life stays at or below zero during the whole fall, so without the flag each physics step
    // would start another MorirCo, with its own orb and its own counted kill.
    if (life > 0 || dyingStarted) return;
    dyingStarted = true;
    StartCoroutine(MorirCo());
}

Routine EnemyFlyBehavior::MorirCo() {
    if (AudioSource* s = source.get()) s->Stop();
    gameObject().SetLayer(LayerMask::NameToLayer("Debris"));
    StopLevel();
    if (Rigidbody* body = rigid.get()) {
        body->SetConstraints(RigidbodyConstraints::None);
        body->SetUseGravity(true);
    }
    if (ParticleSystem* p = particle.get()) p->Stop();
    if (CapsuleCollider* c = capsuleCol.get()) c->SetEnabled(false);
    if (SphereCollider* c = sphereCol.get()) c->SetEnabled(true);
    // FixedUpdate keeps running during the fall, and this is what ends the spin there.
    rotateForce = 0;
    co_await Wait::Seconds(kFallTime);
    // Dropped after the wait, so the orb appears above the place where the body has fallen to.
    DropItem("LifeOrb");
    LeaveRoom();
    gameObject().SetActive(false);
}

void EnemyFlyBehavior::Hurt(float Damage) {
    if (AudioSource* s = source.get()) s->PlayOneShot(hitSound, 1);
    StartCoroutine(DramaticImpact(0));
    if (ParticleSystem* fx = hurtEffect.get()) fx->Play();
    life -= Damage;
    UpdateLifeBar();
}

// Pushes are ignored, which leaves the stored course and the body's velocity in agreement.
void EnemyFlyBehavior::EnableKnockback(Vec3, float, float) {}

void EnemyFlyBehavior::FreezeEnded() {
    // A thawed flyer sets off as it first did, whatever its heading before the freeze.
    Fly(initialVelocity);
}

}  // namespace rezo
