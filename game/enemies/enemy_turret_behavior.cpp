/*
 * Every frame a living turret looks for the player, turns its head and runs its firing timer, in
 * that order, so a player just found is already followed in the same frame. Firing does not depend
 * on having seen anyone. The target starts as the turret's own transform, which stands for nobody
 * seen yet. Die stops the updates through the die flag while the dissolve runs on as a coroutine.
 */
#include "game/enemies/enemy_turret_behavior.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/camera_follow.h"

namespace rezo {

void EnemyTurretBehavior::Awake() {
    materials.clear();
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) materials.emplace_back(r);
    SetColliders();
    SetRagdollState(false);
}

void EnemyTurretBehavior::Start() {
    cam = FindObjectOfType<CameraFollow>();
    source = GetComponent<AudioSource>();
    target = transform();
    if (Transform* muzzle = firePoint.get()) bullets = CreateBulletPool(bullet, *muzzle, "bulletEnemy", kPoolSize);
    ibullet = 0;
    totalLife = life;
    UpdateLifeBar();
}

void EnemyTurretBehavior::Update() {
    if (die) return;
    DetectTarget();
    Move();
    Atack();
}

bool EnemyTurretBehavior::hasSeenPlayer() const {
    Transform* t = target.get();
    // Start points the target at the turret itself, so only a different transform means the player
    // was found.
    return t && t != &transform();
}

void EnemyTurretBehavior::DetectTarget() {
    const std::vector<Collider*> found = Physics::OverlapSphere(transform().position(), kSightRadius, WhatIsPlayer);
    // Never cleared: once seen, the player is tracked anywhere.
    if (!found.empty()) target = found.front()->transform();
}

void EnemyTurretBehavior::Move() {
    if (!followTarget) return;
    GameObject* head = objectRotate.get();
    Transform* t = target.get();
    if (!head || !t) return;
    Transform& h = head->transform();
    const Vec3 to = t->position() - h.position();
    const Vec3 look(to.x, 0, to.z);
    // A target straight above or below the head gives no heading, so the head then turns toward
    // the unrotated pose.
    const Quat wanted = Magnitude(look) > 1e-5f ? LookRotation(look) : kIdentity;
    // Covers a share of the remaining turn each frame, about 8% at 60 frames a second, so the head
    // eases in instead of snapping.
    const Quat q = Slerp(h.rotation(), wanted, Time::deltaTime() * 5);
    h.SetRotation(Euler({0, EulerAngles(q).y, 0}));
}

void EnemyTurretBehavior::Atack() {
    if (timeBtwShoot > 0) {
        timeBtwShoot -= Time::deltaTime();
        return;
    }
    if (!bullets.empty()) {
        if (GameObject* b = bullets[static_cast<size_t>(ibullet)].get()) b->SetActive(true);
        // After bullet 4 the next index would be 5, which is not below kFired, so the turn returns
        // to 0.
        ibullet = ibullet + 1 < kFired ? ibullet + 1 : 0;
    }
    timeBtwShoot = startTimeBtwShoot;
}

void EnemyTurretBehavior::Hurt(float Damage) {
    // No dead guard: the dead turret's hit box has left the layers bullets strike.
    life -= Damage;
    UpdateLifeBar();
    if (life <= 0) Die();
}

void EnemyTurretBehavior::EnableKnockback(Vec3, float, float) { Log::Info("No knockBack"); }

void EnemyTurretBehavior::Die() {
    if (GameObject* box = hitBoxEnemy.get()) box->SetLayer(LayerMask::NameToLayer("DeadEnemy"));
    die = true;
    if (ParticleSystem* fx = hurtEffect.get()) fx->Play();
    DissolveStyle style;
    style.firstWait = 1;
    style.rate = 1.5f;
    style.log = false;
    style.clearFlash = false;
    StartCoroutine(Dissolve(materials, disolveMat, block, style));
    if (GameObject* hud = lifeHUD.get()) hud->SetActive(false);
    SetRagdollState(true);
    LeaveRoom();
}

}  // namespace rezo
