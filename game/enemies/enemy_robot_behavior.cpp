#include "game/enemies/enemy_robot_behavior.h"

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"

#include "game/core/singleton.h"
#include "game/enemies/drop_item_controller.h"
#include "game/player/camera_follow.h"

#include <string>

namespace rezo {
namespace {

// The animation events the robot's clips call, registered once for every robot.
void RegisterRobotEvents() {
    static const bool registered = [] {
        AnimationEvents::Register("DeactivateAtacking", &EnemyRobotBehavior::DeactivateAtacking);
        AnimationEvents::Register("ActivateHitBox", &EnemyRobotBehavior::ActivateHitBox);
        AnimationEvents::Register("DeactivateHitBox", &EnemyRobotBehavior::DeactivateHitBox);
        return true;
    }();
    (void)registered;
}

IDamageable* FindDamageable(GameObject& object) {
    for (Behaviour* b : object.GetComponents<Behaviour>()) {
        if (auto* d = dynamic_cast<IDamageable*>(b)) return d;
    }
    return nullptr;
}

std::string Number(float v) { return std::to_string(v); }

}  // namespace

void EnemyRobotBehavior::Awake() {
    RegisterRobotEvents();
    SetColliders();
    SetRagdollState(false);
    if (GameObject* player = GameObject::Find("Player")) target = player->transform();
}

void EnemyRobotBehavior::Start() {
    source = GetComponent<AudioSource>();
    cam = FindObjectOfType<CameraFollow>();
    totalLife = life;
    UpdateLifeBar();
    if (GameObject* controller = GameObject::Find("GameController")) {
        dropController = controller->GetComponent<DropItemController>();
    }
    die = false;
    if (GameObject* player = GameObject::Find("Player")) {
        target = player->transform();
        dest = player->transform().position();
    }
    agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get(); a && target.get() != &transform()) a->SetDestination(dest);
    StartCoroutine(UpdateAI());
}

bool EnemyRobotBehavior::hasTarget() const {
    Transform* t = target.get();
    return t && t != &transform();
}

Routine EnemyRobotBehavior::UpdateAI() {
    while (!die) {
        HurtFlash();
        if (!atacking) {
            DetectTarget();
            Move();
        }
        co_await Wait::Seconds(kTick);
    }
}

void EnemyRobotBehavior::HurtFlash() {
    if (damageValue > 0) damageValue -= kFlashStep;
    if (Renderer* main = materialMain.get()) {
        if (MaterialRef m = main->GetMaterial(1)) m->SetFloat("_FresnelPower", damageValue);
    }
}

void EnemyRobotBehavior::DetectTarget() {
    const std::vector<Collider*> found =
        Physics::OverlapSphere(transform().position(), ratioDetect, WhatIsPlayer);
    if (!found.empty() && canMove && !freeze) {
        if (ratioDetect < kMinDetect) ratioDetect = kMinDetect;
        target = found.front()->transform();
    } else {
        target = transform();
    }
}

void EnemyRobotBehavior::Move() {
    NavMeshAgent* a = agent.get();
    const bool animated = anim.get() && anim->enabled();
    if (!hasTarget()) {
        if (a) {
            a->SetSpeed(0);
            a->SetDestination(transform().position());
        }
        if (animated) anim->Play("RobotIdle");
        Log::Info("No hay nadie");
        return;
    }
    // Measured on the ground plane: the player's origin is at the centre of its body, a unit
    // above the robot's feet, and would otherwise keep every strike out of reach.
    const Vec3 here = transform().position(), there = target->position();
    const float d = Distance(Vec3(here.x, 0, here.z), Vec3(there.x, 0, there.z));
    if (d < kAttackRange) {
        if (a) a->SetDestination(transform().position());
        Atack();
        Log::Info("Atacando");
        return;
    }
    if (a) a->SetSpeed(speed);
    if (animated) {
        anim->Play("RobotWalk");
        Log::Info("Caminando");
    }
    dest = target->position();
    if (a) a->SetDestination(dest);
}

void EnemyRobotBehavior::Atack() {
    // Every strike swings from the start, even one that follows the last before it has faded.
    if (anim.get() && anim->enabled()) anim->Play("RobotAttack", -1, 0);
    atacking = true;
}

void EnemyRobotBehavior::ActivateHitBox() {
    if (GameObject* h = hitBox.get()) h->SetActive(true);
}

void EnemyRobotBehavior::DeactivateHitBox() {
    if (GameObject* h = hitBox.get()) h->SetActive(false);
}

void EnemyRobotBehavior::Hurt(float Damage) {
    if (die) return;
    damageValue = 1;
    StartCoroutine(DramaticImpact(0));
    ratioDetect += plusDetction;
    life -= Damage;
    UpdateLifeBar();
    if (life <= 0) Die();
}

void EnemyRobotBehavior::EnableKnockback(Vec3 direction, float time, float force) {
    StartCoroutine(CoKnockback(direction, time, force));
}

Routine EnemyRobotBehavior::CoKnockback(Vec3 direction, float time, float force) {
    canMove = false;
    const Vec3 push = Normalized(direction) * force;
    for (int i = 0; static_cast<float>(i) < time; ++i) {
        if (Rigidbody* body = rigid.get()) body->AddForce(push * Time::deltaTime(), ForceMode::Impulse);
        co_await Wait::Seconds(0.01f);
        Log::Info("EMPUJANDO!!!!!!!!!!!!!!!!!!!!!!!!!!");
    }
    canMove = true;
}

void EnemyRobotBehavior::OnCollisionEnter(const Collision& collision) {
    if (die || !collision.gameObject) return;
    GameObject& other = *collision.gameObject;
    IDamageable* victim = FindDamageable(other);
    if (!victim) return;
    Log::Info("Colliding: " + other.name());
    const Vec3 here = transform().position(), there = other.transform().position();
    const Vec3 h(there.x - here.x, 0, there.z - here.z);
    victim->Hurt(damage);
    victim->EnableKnockback(Normalized(h), 2, 20);
}

void EnemyRobotBehavior::SetShape(const MaterialRef& material) {
    if (Renderer* shape = enemyShape.get()) shape->SetMaterial(material);
}

void EnemyRobotBehavior::Poisoned(float damage, int times) { StartCoroutine(CoPoisoned(damage, times)); }
void EnemyRobotBehavior::LifeAbsortion(float absortion) { StartCoroutine(CoLifeAbsortion(absortion)); }
void EnemyRobotBehavior::Freeze(bool freeze, float time) { StartCoroutine(CoFreeze(freeze, time)); }
void EnemyRobotBehavior::Electric(float damage, float radio) { StartCoroutine(CoElectric(damage, radio)); }
void EnemyRobotBehavior::Burned(float damage, int times) { StartCoroutine(CoBurned(damage, times)); }

Routine EnemyRobotBehavior::CoPoisoned(float damage, int times) {
    if (altered) co_return;  // one poison, burn or freeze at a time: this one is lost
    altered = true;
    for (int i = 0; i < times; ++i) {
        life -= damage;
        UpdateLifeBar();
        SetShape(poisonedMaterial);
        Log::Info("POISONED!!!");
        co_await Wait::Seconds(0.4f);
        SetShape(standarMaterial);
        co_await Wait::Seconds(0.2f);
    }
    altered = false;
    SetShape(standarMaterial);
}

Routine EnemyRobotBehavior::CoBurned(float damage, int times) {
    if (altered) co_return;
    altered = true;
    if (AudioSource* s = source.get()) s->PlayOneShot(burnSound, 1);
    for (int i = 0; i < times; ++i) {
        life -= damage;
        UpdateLifeBar();
        SetShape(fireMaterial);
        co_await Wait::Seconds(0.4f);
        SetShape(standarMaterial);
        co_await Wait::Seconds(0.2f);
    }
    altered = false;
    SetShape(standarMaterial);
}

Routine EnemyRobotBehavior::CoFreeze(bool freezeOn, float time) {
    if (altered) co_return;
    if (AudioSource* s = source.get()) s->PlayOneShot(freezaSound, 1);
    altered = true;
    speed = 0;
    freeze = freezeOn;
    SetShape(freezeMaterial);
    co_await Wait::Seconds(time);
    altered = false;
    SetShape(standarMaterial);
    speed = 2;  // a thawed robot always walks at 2, whatever it was designed with
    freeze = false;
}

Routine EnemyRobotBehavior::CoLifeAbsortion(float absortion) {
    if (AudioSource* s = source.get()) s->PlayOneShot(roboDvidaSound, 1);
    SetShape(absortionMaterial);
    Singleton& run = Singleton::Instance();
    run.SetPlayerLife(run.PlayerLife() + absortion);
    co_await Wait::Seconds(0.1f);
    SetShape(standarMaterial);
}

Routine EnemyRobotBehavior::CoElectric(float damage, float radio) {
    const std::vector<Collider*> found = Physics::OverlapSphere(transform().position(), radio, WhatIsEnemy);
    LineRenderer* line = electricLine.get();
    if (!found.empty()) {
        Log::Info("Electrificando");
        if (line) {
            line->SetPositionCount(static_cast<int>(found.size()));
            line->SetPosition(0, transform().position());
            line->SetWidth(0.2f, 0.2f);
        }
        SetShape(electricMaterial);
        life -= damage;
        UpdateLifeBar();
        // The first result is taken to be the robot itself; the shock jumps to the rest.
        for (size_t i = 1; i < found.size(); ++i) {
            GameObject& other = found[i]->gameObject();
            if (line) line->SetPosition(static_cast<int>(i), other.transform().position());
            if (Enemy* e = other.GetComponent<Enemy>()) e->life += damage * -0.5f;
        }
    }
    co_await Wait::Seconds(0.1f);
    SetShape(standarMaterial);
    if (line) line->SetPositionCount(1);
}

void EnemyRobotBehavior::Die() {
    if (GameObject* h = hitBoxEnemy.get()) h->SetActive(false);
    if (GameObject* hud = lifeHUDGO.get()) hud->SetActive(false);
    if (ParticleSystem* fx = hurtEffect.get()) fx->Play();
    if (Animator* a = anim.get()) a->SetEnabled(false);
    gameObject().SetTag("Untagged");
    if (NavMeshAgent* a = agent.get()) a->SetDestination(transform().position());
    SetRagdollState(true);
    die = true;
    StartCoroutine(Disolve());
    LeaveRoom();
}

Routine EnemyRobotBehavior::Disolve() {
    Renderer* main = materialMain.get();
    if (main) {
        if (MaterialRef m = main->GetMaterial(1)) m->SetFloat("_FresnelPower", 0);
    }
    co_await Wait::Seconds(1.5f);
    main = materialMain.get();
    if (main && disolveMat) main->SetMaterial(disolveMat);
    float level = 0;
    block = MaterialPropertyBlock();
    for (;;) {
        if (level >= 1) {
            gameObject().SetActive(false);
            co_return;
        }
        // One frame's time per 0.05 s step: the dissolve takes about three seconds at 60 fps.
        level += Time::deltaTime();
        co_await Wait::Seconds(0.05f);
        block.SetFloat("_Level", level);
        Log::Info("DIsolve: " + Number(level));
        if (Renderer* r = materialMain.get()) r->SetPropertyBlock(block);
    }
}

}  // namespace rezo
