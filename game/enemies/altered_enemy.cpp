/*
 * Runs the status effects of an enemy as coroutines that change its life, tint its shape and wait.
 * The public calls only start a routine and return, so effects play out over later frames. Where
 * GuardsEffects holds, poison, burn and freeze share the altered flag and a second one is dropped
 * while it is set; knockback, absorption and shock ignore the flag. Each tint ends by putting
 * standarMaterial back, so overlapping effects can end each other's look early.
 */
#include "game/enemies/altered_enemy.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/physics/physics.h"
#include "game/core/singleton.h"

namespace rezo {

void AlteredEnemy::Poisoned(float damage, int times) { StartCoroutine(CoPoisoned(damage, times)); }
void AlteredEnemy::LifeAbsortion(float absortion) { StartCoroutine(CoLifeAbsortion(absortion)); }
void AlteredEnemy::Freeze(bool freezeOn, float time) { StartCoroutine(CoFreeze(freezeOn, time)); }
void AlteredEnemy::Electric(float damage, float radio) { StartCoroutine(CoElectric(damage, radio)); }
void AlteredEnemy::Burned(float damage, int times) { StartCoroutine(CoBurned(damage, times)); }

void AlteredEnemy::SetShape(const MaterialRef& material) {
    if (Renderer* shape = enemyShape.get()) shape->SetMaterial(material);
}

Routine AlteredEnemy::CoKnockback(Vec3 direction, float time, float force) {
    PushStarted();
    const Vec3 push = Normalized(direction) * force;
    // Here time is a number of pushes, not seconds: 10 gives ten impulses with a 0.01 s wait after
    // each, and 2.5 gives three.
    for (int i = 0; static_cast<float>(i) < time; ++i) {
        if (Rigidbody* body = rigid.get()) body->AddForce(push * Time::deltaTime(), ForceMode::Impulse);
        co_await Wait::Seconds(0.01f);
        Log::Info("EMPUJANDO!!!!!!!!!!!!!!!!!!!!!!!!!!");
    }
    PushEnded();
}

Routine AlteredEnemy::Ticks(float damage, int times, MaterialRef look, bool logPoison) {
    for (int i = 0; i < times; ++i) {
        life -= damage;
        UpdateLifeBar();
        SetShape(look);
        if (logPoison) Log::Info("POISONED!!!");
        co_await Wait::Seconds(0.4f);
        SetShape(standarMaterial);
        co_await Wait::Seconds(0.2f);
    }
}

Routine AlteredEnemy::CoPoisoned(float damage, int times) {
    // Read once and kept, so the routine releases altered only if it was the one that claimed it.
    const bool guarded = GuardsEffects();
    if (guarded && altered) co_return;  // one poison, burn or freeze at a time: this one is lost
    if (guarded) altered = true;
    co_await Ticks(damage, times, poisonedMaterial, true);
    if (guarded) altered = false;
    SetShape(standarMaterial);
}

Routine AlteredEnemy::CoBurned(float damage, int times) {
    const bool guarded = GuardsEffects();
    if (guarded && altered) co_return;
    if (guarded) altered = true;
    if (AudioSource* s = source.get()) s->PlayOneShot(burnSound, 1);
    co_await Ticks(damage, times, fireMaterial, false);
    if (guarded) altered = false;
    SetShape(standarMaterial);
}

Routine AlteredEnemy::CoFreeze(bool freezeOn, float time) {
    const bool guarded = GuardsEffects();
    if (guarded && altered) co_return;
    if (AudioSource* s = source.get()) s->PlayOneShot(freezaSound, 1);
    if (guarded) altered = true;
    freeze = freezeOn;
    FreezeStarted();
    SetShape(freezeMaterial);
    co_await Wait::Seconds(time);
    if (guarded) altered = false;
    SetShape(standarMaterial);
    // The hook runs before freeze is cleared, but after altered is released.
    FreezeEnded();
    freeze = false;
}

Routine AlteredEnemy::CoLifeAbsortion(float absortion) {
    if (AudioSource* s = source.get()) s->PlayOneShot(roboDvidaSound, 1);
    SetShape(absortionMaterial);
    Singleton& run = Singleton::Instance();
    // Only the player's life changes here; the enemy loses none.
    run.SetPlayerLife(run.PlayerLife() + absortion);
    co_await Wait::Seconds(0.1f);
    SetShape(standarMaterial);
}

Routine AlteredEnemy::CoElectric(float damage, float radio) {
    const std::vector<Collider*> found = Physics::OverlapSphere(transform().position(), radio, WhatIsEnemy);
    LineRenderer* line = electricLine.get();
    if (!found.empty()) {
        Log::Info("Electrificando");
        if (line) {
            // One point per collider found, so point i of the line belongs to found[i], and point
            // 0 is this enemy.
            line->SetPositionCount(static_cast<int>(found.size()));
            line->SetPosition(0, transform().position());
            line->SetWidth(0.2f, 0.2f);
        }
        SetShape(electricMaterial);
        life -= damage;
        if (ShockShowsOnBar()) UpdateLifeBar();
        // The first result is taken to be the enemy itself; the shock jumps to the rest.
        for (size_t i = 1; i < found.size(); ++i) {
            GameObject& other = found[i]->gameObject();
            if (line) line->SetPosition(static_cast<int>(i), other.transform().position());
            // The others take half: a shock of 10 costs this enemy 10 and takes 5 for each further
            // collider whose object has an Enemy.
            if (Enemy* e = other.GetComponent<Enemy>()) e->life += damage * -0.5f;
        }
    }
    co_await Wait::Seconds(0.1f);
    SetShape(standarMaterial);
    // A single point leaves no segment to draw, which hides the arc.
    if (line) line->SetPositionCount(1);
}

}  // namespace rezo
