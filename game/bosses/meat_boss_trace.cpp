/*
 * Hurts the player through OnTriggerStay while a coroutine counts down the fresh time; its
 * disappear flag then lets Update fade the sprite, and the fade value t also decides when the
 * collider goes off and the object is destroyed.
 */
#include "game/bosses/meat_boss_trace.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/i_damageable.h"
#include "game/core/my_tags.h"

namespace rezo {

void MeatBossTrace::Awake() {
    meatTraceRender = GetComponent<SpriteRenderer>();
    traceCollider = GetComponent<Collider>();
}

void MeatBossTrace::Start() {
    disappear = false;
    t = 0;
    if (SpriteRenderer* sprite = meatTraceRender.get()) traceColor = sprite->color;
    damage = 2.5f;
    StartCoroutine(TraceExpired(kFreshTime));
}

Routine MeatBossTrace::TraceExpired(float time) {
    co_await Wait::Seconds(time);
    disappear = true;
}

void MeatBossTrace::Update() {
    if (disappear) DisappearTrace();
}

void MeatBossTrace::DisappearTrace() {
    if (SpriteRenderer* sprite = meatTraceRender.get()) {
        sprite->color = Color(traceColor.r, traceColor.g, traceColor.b, 1 - t);
    }
    // With kFadeRate 0.35, t reaches 0.5 about 1.43 s into the fade and 1 after about 2.86 s. It
    // can overshoot 1, but the object is destroyed that same frame.
    if (t < 1) t += Time::deltaTime() * kFadeRate;
    if (t >= 0.5f) {
        if (Collider* c = traceCollider.get()) c->SetEnabled(false);
    }
    // Gone: never used again, so not kept either.
    if (t >= 1) Destroy(&gameObject());
}

void MeatBossTrace::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag(MyTags::PLAYER_TAG)) return;
    Log::Info("Entrando a meat trace");
    if (IDamageable* victim = other.gameObject().GetComponentInParent<IDamageable>()) victim->Hurt(damage);
}

}  // namespace rezo
