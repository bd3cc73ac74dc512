#pragma once
// A scene portal: a shimmering disc on the ground with its ring, motes and glow, whose trigger
// dissolves the player standing in it and then loads `sceneName`.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/types.h"

#include <string>

namespace rezo {

class PortalBehavior;

PortalBehavior& SpawnScenePortal(Scene& scene, const Vec3& position, const std::string& sceneName);
// The same portal built on `portal`, where it stands.
PortalBehavior& BuildScenePortal(GameObject& portal, const std::string& sceneName);

}  // namespace rezo
