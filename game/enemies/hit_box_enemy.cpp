#include "game/enemies/hit_box_enemy.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/core/i_damageable.h"

namespace rezo {

void HitBoxEnemy::OnTriggerEnter(Collider& other) {
    // Only what carries the interface on the entering collider's own object: the player's
    // controller, an enemy's body; their helper volumes and limbs are passed over.
    GameObject& struck = other.gameObject();
    IDamageable* victim = struck.GetComponent<IDamageable>();
    if (!victim) return;
    Log::Info("Colliding");
    // From the box's centre outwards on the ground plane, unnormalised: the push grows with
    // how far from the middle of the blow the victim stands.
    const Vec3 here = transform().position(), there = struck.transform().position();
    const Vec3 h(there.x - here.x, 0, there.z - here.z);
    victim->Hurt(damage);
    victim->EnableKnockback(h, 2, 20);
}

}  // namespace rezo
