/*
 * A practice target that has no life to lose: it adds up the damage it takes, logs each hit, push
 * and status effect, and shows them in colour. Hits tint the body through one coroutine, while the
 * status effects share a single marker through another. Each new event stops the coroutine of its
 * own kind before starting the next, so a hit and an effect can show side by side.
 */
#include "game/enemies/training_dummy.h"

#include "engine/core/log.h"
#include "engine/render/material_property_block.h"

#include <cmath>
#include <sstream>

namespace rezo {
namespace {

// Stream formatting drops trailing zeros: 12.5 prints as 12.5, where std::to_string would give
// 12.500000.
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A null colour applies an empty block, which removes the override and lets the material's own
// colour show again.
void Tint(MeshRenderer& renderer, const Color* color) {
    MaterialPropertyBlock block;
    if (color) block.SetColor("_Color", *color);
    renderer.SetPropertyBlock(block);
}

}  // namespace

void TrainingDummy::Awake() {
    if (MeshRenderer* m = marker.get()) m->gameObject().SetActive(false);
}

void TrainingDummy::Hurt(float Damage) {
    totalDamage += Damage;
    hits += 1;
    Log::Info(name() + ": Hurt " + Number(Damage) + " (total " + Number(totalDamage) + ")");
    // Without this, the end of an earlier flash would clear the tint of the newer one too soon.
    StopCoroutine(flash_);
    flash_ = StartCoroutine(CoFlash(Color(1, 0.25f, 0.2f, 1), kFlashTime));
}

void TrainingDummy::EnableKnockback(Vec3 direction, float time, float force) {
    // A dummy stands fast; the push is only reported.
    Log::Info(name() + ": Knockback " + Number(force) + " x" + Number(time) + " toward (" + Number(direction.x) +
              ", " + Number(direction.z) + ")");
}

void TrainingDummy::Poisoned(float damage, int times) {
    ShowEffect("Poisoned", Number(damage) + " x" + std::to_string(times), Color(0.35f, 0.95f, 0.25f, 1), kMarkerTime);
}

void TrainingDummy::LifeAbsortion(float absortion) {
    ShowEffect("LifeAbsortion", Number(absortion), Color(0.75f, 0.2f, 0.9f, 1), kMarkerTime);
}

void TrainingDummy::Freeze(bool freeze, float time) {
    // When switched on, the marker stays for the length of the freeze itself; switching off shows
    // it for the usual marker time.
    ShowEffect("Freeze", std::string(freeze ? "on " : "off ") + Number(time) + " s", Color(0.45f, 0.85f, 1, 1),
               freeze ? time : kMarkerTime);
}

void TrainingDummy::Electric(float damage, float radio) {
    ShowEffect("Electric", Number(damage) + " r" + Number(radio), Color(1, 0.95f, 0.3f, 1), kMarkerTime);
}

void TrainingDummy::Burned(float damage, int times) {
    ShowEffect("Burned", Number(damage) + " x" + std::to_string(times), Color(1, 0.45f, 0.1f, 1), kMarkerTime);
}

void TrainingDummy::ShowEffect(const std::string& effect, const std::string& detail, Color color, float seconds) {
    lastEffect = effect;
    effectCount += 1;
    Log::Info(name() + ": " + effect + " " + detail);
    // The marker is shared, so the latest effect takes it over, and the older routine must not
    // hide it midway.
    StopCoroutine(marker_);
    marker_ = StartCoroutine(CoMarker(color, seconds));
}

Routine TrainingDummy::CoFlash(Color color, float seconds) {
    if (MeshRenderer* b = body.get()) Tint(*b, &color);
    co_await Wait::Seconds(seconds);
    if (MeshRenderer* b = body.get()) Tint(*b, nullptr);
}

Routine TrainingDummy::CoMarker(Color color, float seconds) {
    if (MeshRenderer* m = marker.get()) {
        m->gameObject().SetActive(true);
        Tint(*m, &color);
    }
    co_await Wait::Seconds(seconds);
    // Looked up again after the wait, since the marker may have been destroyed in the meantime.
    if (MeshRenderer* m = marker.get()) m->gameObject().SetActive(false);
}

}  // namespace rezo
