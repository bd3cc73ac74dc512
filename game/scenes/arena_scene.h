#pragma once
// "Arena": a walled training room for development and demos: the player with the camera rig
// and the HUD, obstacles, weapon pickups for every bullet type, training dummies, a "Spike"
// volume, a "DeathCollision" pit and a life orb.

#include "engine/core/scene.h"

namespace rezo {

inline constexpr const char* kArenaSceneName = "Arena";
// The same arena as the menu's training room.
inline constexpr const char* kDemoSceneName = "DemoV1.1";

void BuildArenaScene(Scene& scene);

}  // namespace rezo
