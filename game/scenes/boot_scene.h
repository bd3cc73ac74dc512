#pragma once
// "Boot": the small start scene of the executable, with the scene-wide services (event hub,
// music volume), until the game's own scenes take over the start.

#include "engine/core/scene.h"
#include "game/core/scene_names.h"

namespace rezo {

void BuildBootScene(Scene& scene);

}  // namespace rezo
