#pragma once
// The dungeon floors: each scene holds one DungeonGenerator that assembles the floor from the
// module files of data/modules/, with the player, the camera rig and the HUD.

#include "engine/core/scene.h"

namespace rezo {

inline constexpr const char* kRezoFloorSceneName = "REZO Floor";
inline constexpr const char* kRezo2FloorSceneName = "REZO 2 Floor";
inline constexpr const char* kRezo3FloorSceneName = "REZO 3 Floor";
inline constexpr const char* kTutorialSceneName = "Tutorial";

void BuildRezoFloorScene(Scene& scene);
void BuildRezo2FloorScene(Scene& scene);
void BuildRezo3FloorScene(Scene& scene);
void BuildTutorialScene(Scene& scene);

}  // namespace rezo
