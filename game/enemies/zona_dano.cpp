#include "game/enemies/zona_dano.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/core/i_damageable.h"
#include "game/core/singleton.h"

namespace rezo {

void ZonaDaño::OnTriggerStay(Collider& other) {
    GameObject& inside = other.gameObject();
    if (inside.tag() != "Player") return;
    IDamageable* victim = inside.GetComponent<IDamageable>();
    if (!victim) return;
    const double now = Time::timeAsDouble();
    if (now - lastHurt_ < kHurtInterval - 1e-4) return;
    lastHurt_ = now;
    // The zone burns; it does not hold. A hit takes the controls until something hands them back,
    // and a hit every step would keep a player who stepped in there until dead: whoever had the
    // controls before the burn keeps them.
    Singleton& run = Singleton::Instance();
    const bool couldMove = run.CanMove();
    victim->Hurt(kDamagePerStep);
    run.SetCanMove(couldMove);
}

}  // namespace rezo
