#pragma once
// ShrinkAway: how a taken pickup leaves. Its shown model shrinks to nothing over `seconds`, then
// the pickup goes inactive (back to its pool); without a model it goes at once.

#include "engine/core/game_object.h"

namespace rezo {

void ShrinkAway(GameObject& pickup, GameObject* model, float seconds);

}  // namespace rezo
