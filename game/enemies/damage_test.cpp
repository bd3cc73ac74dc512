/*
 * Deals a fixed blow to a damageable object that enters, pushing it directly away on the ground
 * plane.
 */
#include "game/enemies/damage_test.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/i_damageable.h"

namespace rezo {

void DamageTest::OnTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    IDamageable* victim = entering.GetComponentInParent<IDamageable>();
    if (!victim) return;
    // Both positions are read before Hurt, so the push direction does not depend on anything Hurt
    // does.
    const Vec3 here = transform().position(), there = entering.transform().position();
    victim->Hurt(10);
    victim->EnableKnockback(Vec3(there.x - here.x, 0, there.z - here.z), 5, 20);
}

}  // namespace rezo
