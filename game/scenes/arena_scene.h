#pragma once
// "Arena": a walled training room for development and demos: the player with the camera rig
// and the HUD, obstacles, weapon pickups for every bullet type, training dummies, a "Spike"
// volume, a "DeathCollision" pit and a life orb.

#include "engine/core/scene.h"
#include "game/core/scene_names.h"

namespace rezo {

void BuildArenaScene(Scene& scene);

}  // namespace rezo
