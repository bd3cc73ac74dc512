/*
 * Runs a shooter that chooses between walking, firing and backing off by its ground distance to
 * the player. Start looks up the player and the agent and builds the bullet pool; after that each
 * FixedUpdate goes to Move while life is above zero and to Die once it is not. Move steers the
 * agent and, in the firing band, turns the aim and calls Atack, which keeps the countdown and the
 * next bullet's index between steps. Hurt lowers life without calling Die, so death is taken up by
 * a later physics step.
 */
#include "game/enemies/enemy_shoot_behavior.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "game/enemies/drop_item_controller.h"
#include "game/player/bullet_behavior.h"
#include "game/player/camera_follow.h"

namespace rezo {

void EnemyShootBehavior::Start() {
    cam = FindObjectOfType<CameraFollow>();
    source = GetComponent<AudioSource>();
    if (GameObject* controller = GameObject::Find("GameController")) {
        dropController = controller->GetComponent<DropItemController>();
    }
    bullets.clear();
    CrearPullBalas();
    if (GameObject* player = GameObject::Find("Player")) target = player->transform();
    FaceTarget();
    agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) {
        a->SetSpeed(speed);
        dest = a->destination();
    }
    totalLife = life;
    UpdateLifeBar();
}

void EnemyShootBehavior::CrearPullBalas() {
    // Without a firePoint the pool stays empty, and Atack then only restarts its timer.
    if (Transform* muzzle = firePoint.get()) {
        bullets = CreateBulletPool(bullet, *muzzle, "bullet", kPoolSize);
        if (Transform* aim = aimPoint.get()) {
            for (const Ref<GameObject>& b : bullets) {
                if (auto* shot = b ? b->GetComponent<BulletBehavior>() : nullptr) shot->InitiealizeBullet(aim, muzzle);
            }
        }
    }
    ibullet = 0;
}

void EnemyShootBehavior::AimAtTarget() {
    Transform* aim = aimPoint.get();
    Transform* muzzle = firePoint.get();
    Transform* t = target.get();
    if (!aim || !muzzle || !t) return;
    const Vec3 to = t->position() - muzzle->position();
    // Height counts here, unlike in FaceTarget, so shots can slope up or down to the player. A
    // near-zero vector gives no direction to look along, so the old rotation stays.
    if (Magnitude(to) > 1e-3f) aim->SetRotation(LookRotation(to));
}

void EnemyShootBehavior::FixedUpdate() {
    if (life > 0) {
        Move();
    } else {
        Die();
    }
}

void EnemyShootBehavior::FaceTarget() {
    Transform* t = target.get();
    if (!t) return;
    const Vec3 to = t->position() - transform().position();
    // Height is dropped so that the body turns about the vertical and does not tilt towards a
    // player above or below it.
    if (Magnitude(Vec3(to.x, 0, to.z)) > 1e-4f) transform().SetRotation(LookRotation(Vec3(to.x, 0, to.z)));
}

void EnemyShootBehavior::PlayState(const char* state) {
    if (Animator* a = anim.get(); a && a->enabled()) a->Play(state);
}

void EnemyShootBehavior::Move() {
    Transform* t = target.get();
    if (!t) return;
    NavMeshAgent* a = agent.get();
    const Vec3 here = transform().position(), there = t->position();
    // On the ground plane: the player's origin stands a unit above the shooter's feet.
    const float d = Distance(Vec3(here.x, 0, here.z), Vec3(there.x, 0, there.z));
    // Tested before the distances, so a frozen shooter neither walks nor fires. With the defaults
    // 8 and 4, a player 10 units away is followed, one at 6 is fired at and one at 3 is backed
    // away from.
    if (freeze) {
        if (a) a->SetDestination(here);
    } else if (d > stopDistance) {
        FaceTarget();
        PlayState("Walk2");
        dest = there;
        if (a) a->SetDestination(dest);
    } else if (d < stopDistance && d > retreadDistance) {
        FaceTarget();
        AimAtTarget();
        if (a) a->SetDestination(here);
        Atack();
    } else if (d < retreadDistance) {
        PlayState("Walk2");
        dest = there;
        // Away from the player: as far again on the other side of the shooter.
        if (a) a->SetDestination(here + (here - Vec3(dest.x, here.y, dest.z)));
    }
}

void EnemyShootBehavior::Atack() {
    // The countdown moves only when this is called, and Move calls it only in the firing band:
    // time spent walking or backing off brings the next shot no nearer.
    if (timeBtwShoot > 0) {
        timeBtwShoot -= Time::deltaTime();
        return;
    }
    if (!bullets.empty()) {
        if (GameObject* b = bullets[static_cast<size_t>(ibullet)].get()) b->SetActive(true);
        PlayState("Shooting");
        // Runs 0, 1, 2, 3, 4, 0: after bullet 4 the next index would pass kLastFired, so it starts
        // over.
        ibullet = ibullet + 1 > kLastFired ? 0 : ibullet + 1;
    }
    timeBtwShoot = startTimeBtwShoot;
}

void EnemyShootBehavior::Hurt(float Damage) {
    if (die) return;
    if (AudioSource* s = source.get()) s->PlayOneShot(hitSound, 1);
    StartCoroutine(DramaticImpact(0));
    if (ParticleSystem* fx = hurtEffect.get()) fx->Play();
    life -= Damage;
    UpdateLifeBar();
    PlayState("Damage");
}

void EnemyShootBehavior::EnableKnockback(Vec3 direction, float time, float force) {
    StartCoroutine(CoKnockback(direction, time, force));
}

void EnemyShootBehavior::FreezeStarted() {
    if (Animator* a = anim.get()) {
        a->speed = 0;
        PlayState("Idle");
    }
}

void EnemyShootBehavior::FreezeEnded() {
    if (Animator* a = anim.get()) a->speed = 1;
}

void EnemyShootBehavior::Die() {
    // FixedUpdate calls this on every step while life is at or below zero; the flag lets Morir
    // start once.
    if (dying) return;
    dying = true;
    StartCoroutine(Morir());
}

Routine EnemyShootBehavior::Morir() {
    if (AudioSource* s = source.get()) s->Stop();
    gameObject().SetTag("Untagged");
    if (NavMeshAgent* a = agent.get()) {
        a->SetSpeed(0);
        a->SetDestination(transform().position());
    }
    // From here on Hurt returns at once, so a hit cannot replace the death clip with the damage
    // one.
    die = true;
    // FreezeStarted sets the animator's speed to 0, which would hold the death clip still.
    if (Animator* a = anim.get()) a->speed = 1;
    PlayState("Death");
    co_await Wait::Seconds(kDeathTime);
    DropItem("LifeOrb");
    // The room lets go of the shooter in the same frame it goes; left first, as the routine
    // ends with its object.
    LeaveRoom();
    gameObject().SetActive(false);
}

}  // namespace rezo
