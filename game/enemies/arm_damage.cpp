/*
 * Opens a hit box for a moment each time the object is enabled, then lets either the timer or the
 * first damaging touch close it.
 */
#include "game/enemies/arm_damage.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/core/i_damageable.h"
#include "game/core/my_tags.h"

namespace rezo {

void ArmDamage::OnEnable() { StartCoroutine(HitBoxRoutine(kDelay)); }

Routine ArmDamage::HitBoxRoutine(float time) {
    co_await Wait::Seconds(time);
    if (GameObject* box = hitBox.get()) box->SetActive(true);
    co_await Wait::Seconds(kLive);
    if (GameObject* box = hitBox.get()) box->SetActive(false);
}

void ArmDamage::OnTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (entering.tag() != MyTags::PLAYER_TAG) return;
    IDamageable* victim = entering.GetComponent<IDamageable>();
    if (!victim) return;
    // Closed before the damage is dealt, so the same opening cannot land a second blow; the
    // routine's later switch-off then changes nothing.
    if (GameObject* box = hitBox.get()) box->SetActive(false);
    victim->Hurt(damage);
    victim->EnableKnockback({0, 0, 0}, 0, 0);
    Log::Info("It hits");
}

}  // namespace rezo
