/*
 * Scales a pickup's model to zero with a tween and deactivates the pickup when the tween
 * completes.
 */
#include "game/player/pickup_shrink.h"

#include "engine/core/ref.h"
#include "engine/tween/tweens.h"

namespace rezo {

void ShrinkAway(GameObject& pickup, GameObject* model, float seconds) {
    if (!model) {
        pickup.SetActive(false);
        return;
    }
    // The callback runs later, so it holds a Ref and checks that the pickup still exists.
    Ref<GameObject> self(pickup);
    Tweens::Scale(model->transform(), 0.0f, seconds)->OnComplete([self] {
        if (GameObject* o = self.get()) o->SetActive(false);
    });
}

}  // namespace rezo
