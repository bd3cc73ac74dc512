#pragma once
// The dungeon floors: each scene holds one DungeonGenerator that assembles the floor from the
// module files of data/modules/, with the player, the camera rig and the HUD.

#include "engine/core/scene.h"
#include "game/core/scene_names.h"

namespace rezo {

void BuildRezoFloorScene(Scene& scene);
void BuildRezo2FloorScene(Scene& scene);
void BuildRezo3FloorScene(Scene& scene);
void BuildTutorialScene(Scene& scene);

}  // namespace rezo
