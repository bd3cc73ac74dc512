#pragma once
// "BetaEndScene": where a run ends (the player's death, or the last boss down): a thank-you
// screen with the end-of-beta menu: play again, back to the menu, feedback. A new run's values
// are put in as it opens, so playing again starts afresh.

#include "engine/core/scene.h"
#include "game/core/scene_names.h"

namespace rezo {

void BuildBetaEndScene(Scene& scene);

}  // namespace rezo
