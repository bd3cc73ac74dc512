/*
 * Turns an arm after the player and runs a repeating cycle of cooldown, charge and shot from a
 * fixed pool of bullets. Update drives the turning and the cooldown each frame, while
 * ChargeAndFire covers the charge as a coroutine; `shooting` keeps a second charge from starting
 * in the meantime. Once `die` is set, Update, Hurt and Sweep do nothing.
 */
#include "game/enemies/enemy_arm.h"

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "game/core/singleton.h"

namespace rezo {

void EnemyArm::Awake() {
    static const bool registered = [] {
        AnimationEvents::Register("Sweep", &EnemyArm::Sweep);
        return true;
    }();
    (void)registered;
    SetColliders();
    SetRagdollState(false);
}

void EnemyArm::Start() {
    if (GameObject* player = GameObject::Find("Player")) target = player->transform();
    // Here totalLife is the designer's figure and life is filled from it, the reverse of the flyer
    // and the robot.
    life = totalLife;
    UpdateLifeBar();
    if (Transform* muzzle = firePoint.get()) bullets = CreateBulletPool(bullet, *muzzle, "bulletEnemy", kPoolSize);
    ibullet = 0;
    StartCoroutine(ShowLife());
}

Routine EnemyArm::ShowLife() {
    co_await Wait::Seconds(kShowLifeAfter);
    if (GameObject* hud = lifeHUDGO.get()) hud->SetActive(true);
}

void EnemyArm::Update() {
    if (die) return;
    HurtFlashStep(materialMain.get(), damageValue);
    Move();
    Atack();
}

void EnemyArm::Move() {
    Transform* t = target.get();
    if (!t) return;
    const Vec3 here = transform().position(), there = t->position();
    if (Distance(here, there) <= kNearest) return;
    if (GameObject* joint = ikFollow.get()) {
        const Vec3 to = there - joint->transform().position();
        if (Magnitude(to) > 1e-5f) joint->transform().SetRotation(LookRotation(to));
    }
    // The base turns only about the vertical axis, while the joint above aims in full. At 60 fps
    // the factor is 5/60, about a twelfth of the remaining turn each frame.
    const Vec3 level(there.x - here.x, 0, there.z - here.z);
    if (Magnitude(level) < 1e-5f) return;
    const Quat q = Slerp(transform().rotation(), LookRotation(level), Time::deltaTime() * 5);
    transform().SetRotation(Euler({0, EulerAngles(q).y, 0}));
}

void EnemyArm::Atack() {
    // Returning before the countdown freezes the cooldown too; a charge already under way carries
    // on.
    if (Singleton::Instance().InCinematic()) return;
    if (timeBtwShoot > 0) {
        timeBtwShoot -= Time::deltaTime();
        return;
    }
    if (!bullets.empty() && !shooting) {
        shooting = true;
        StartCoroutine(ChargeAndFire());
    }
}

Routine EnemyArm::ChargeAndFire() {
    if (ParticleSystem* fx = chargeEffect.get()) {
        fx->Play();
        if (AudioSource* hum = fx->GetComponent<AudioSource>()) hum->Play();
    }
    co_await Wait::Seconds(kChargeTime);
    if (GameObject* b = bullets[static_cast<size_t>(ibullet)].get()) b->SetActive(true);
    ibullet = ibullet >= 4 ? 0 : ibullet + 1;
    // The cooldown starts after the shot, so with the default values shots come about 1 + 2 = 3 s
    // apart.
    timeBtwShoot = startTimeBtwShoot;
    shooting = false;
}

void EnemyArm::Sweep() {
    if (GameObject* s = sweep.get(); s && !die) {
        // Switching off first makes the activation a real change, so an OnEnable on the object
        // runs again.
        s->SetActive(false);
        s->SetActive(true);
    }
}

void EnemyArm::Hurt(float Damage) {
    if (die) return;
    life -= Damage;
    UpdateLifeBar();
    damageValue = 1;
    if (life <= 0) Die();
}

void EnemyArm::EnableKnockback(Vec3, float, float) { Log::Info("DO ANYTHING"); }

void EnemyArm::Die() {
    die = true;
    SetRagdollState(true);
    if (Collider* c = m_Collider.get()) c->SetEnabled(false);
    if (Animator* a = anim.get()) a->SetEnabled(false);
    if (GameObject* hud = lifeHUDGO.get()) hud->SetActive(false);
    if (GameObject* s = sweep.get()) s->SetActive(false);
    DissolveStyle style;
    style.stepEachFrame = true;
    StartCoroutine(Dissolve({materialMain}, disolveMat, block, style));
    LeaveRoom();
}

}  // namespace rezo
