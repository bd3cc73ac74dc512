/*
 * Applies the one improvement chosen by `improve` to whatever object carries IImproves, then
 * switches off the pickups around it.
 */
#include "game/enemies/collect_improves.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/i_improves.h"
#include "game/player/hud_controller.h"

namespace rezo {

void CollectImproves::OnTriggerEnter(Collider& other) {
    Log::Info("Colisonando con algo");
    IImproves* improves = other.gameObject().GetComponent<IImproves>();
    if (!improves) return;
    switch (improve) {
        case 0: improves->ImproveLife(); HUDController::Toast("Life up"); break;
        case 1: improves->ImproveSpeed(); HUDController::Toast("Speed up"); break;
        case 2: improves->ImproveDamage(); HUDController::Toast("Damage up"); break;
        default: break;
    }
    // Reached for an unknown `improve` value too, which grants nothing but still clears the
    // pickups. This pickup goes only if its own layer is in LayerImprove.
    for (Collider* near : Physics::OverlapSphere(transform().position(), kRemoveRadius, LayerImprove)) {
        near->gameObject().SetActive(false);
    }
}

}  // namespace rezo
