#pragma once
// The scene loader as every scene holds one: the "SceneLoader" object with its loading canvas
// (hidden): the game's name, a progress bar and a hint line over a dark screen that takes every
// pointer, drawn over everything else.

#include "engine/core/scene.h"

namespace rezo {

class SceneLoader;

SceneLoader& SpawnSceneLoader(Scene& scene);

}  // namespace rezo
