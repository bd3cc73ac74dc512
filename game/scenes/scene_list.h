#pragma once
// The game's scenes by name and build index.

#include "engine/core/scene_manager.h"

namespace rezo {

void RegisterScenes(SceneManager& scenes);

}  // namespace rezo
