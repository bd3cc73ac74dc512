/*
 * Passes each stay contact of a collider tagged "Player" to the IDamageable on that same object;
 * its parents are not searched.
 */
#include "game/enemies/zona_dano.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/i_damageable.h"

namespace rezo {

void ZonaDaño::OnTriggerStay(Collider& other) {
    GameObject& inside = other.gameObject();
    if (inside.tag() != "Player") return;
    if (IDamageable* victim = inside.GetComponent<IDamageable>()) victim->Hurt(kDamagePerStep);
}

}  // namespace rezo
