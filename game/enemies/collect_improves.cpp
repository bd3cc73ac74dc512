#include "game/enemies/collect_improves.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/i_improves.h"

namespace rezo {

void CollectImproves::OnTriggerEnter(Collider& other) {
    Log::Info("Colisonando con algo");
    IImproves* improves = other.gameObject().GetComponent<IImproves>();
    if (!improves) return;
    switch (improve) {
        case 0: improves->ImproveLife(); break;
        case 1: improves->ImproveSpeed(); break;
        case 2: improves->ImproveDamage(); break;
        default: break;
    }
    for (Collider* near : Physics::OverlapSphere(transform().position(), kRemoveRadius, LayerImprove)) {
        near->gameObject().SetActive(false);
    }
}

}  // namespace rezo
