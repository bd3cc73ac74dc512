#pragma once
// The end pad: a floor's way on, a glowing pad with a slow rise of motes over it and the end
// trigger (BetaEndScript) that moves the run to the next scene when the player walks in.

#include "engine/core/game_object.h"
#include "engine/math/types.h"

namespace rezo {

// Builds the pad as a child named "BetaEnd" of `parent`, its trigger's centre at `localPosition`
// (a metre above the floor).
GameObject& BuildEndPad(GameObject& parent, const Vec3& localPosition);

}  // namespace rezo
