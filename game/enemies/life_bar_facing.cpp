#include "game/enemies/life_bar_facing.h"

#include "engine/core/game_object.h"
#include "engine/math/vector_math.h"
#include "engine/render/camera.h"

namespace rezo {

void LifeBarFacing::LateUpdate() {
    // Turned as the camera is, so the bar faces it square on; level when there is no camera.
    const Camera* view = Camera::main();
    transform().SetRotation(view ? view->transform().rotation() : kIdentity);
}

}  // namespace rezo
