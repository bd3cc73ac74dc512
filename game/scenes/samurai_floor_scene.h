#pragma once
// "SamuraiFloor": the Oni's floor. The player starts in a pre-boss room whose far doorway opens
// on the Oni's tiled arena; after the Oni's death a portal leads on to the second floor.

#include "engine/core/scene.h"

namespace rezo {

inline constexpr const char* kSamuraiFloorSceneName = "SamuraiFloor";

void BuildSamuraiFloorScene(Scene& scene);

}  // namespace rezo
