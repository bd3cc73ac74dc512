#pragma once
// "SamuraiFloor": the Oni's floor. The player starts in a pre-boss room whose far doorway opens
// on the Oni's tiled arena; after the Oni's death a portal leads on to the second floor.

#include "engine/core/scene.h"
#include "game/core/scene_names.h"

namespace rezo {

void BuildSamuraiFloorScene(Scene& scene);

}  // namespace rezo
