#include "game/enemies/life_bar_facing.h"

#include "engine/core/game_object.h"
#include "engine/math/vector_math.h"

namespace rezo {

void LifeBarFacing::LateUpdate() { transform().SetRotation(kIdentity); }

}  // namespace rezo
