#pragma once
// What a scene around a boss room shares: the "GameController" with its event hub, mixer and
// music source, the sun, and a boss room built from its module file and walled up.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/types.h"
#include "engine/render/light.h"

#include <string>

namespace rezo {

// The scene's "GameController", with the source the boss music plays on.
GameObject& BuildBossSceneController(Scene& scene);
// A sun of the given colour.
void BuildBossSceneSun(Scene& scene, const Color& color);
// The boss room of data/modules/<module>.json at `at` under `parent` (or at the root), its wall
// slots turned into walls and doors: `joined` marks its exit as opening onto a neighbour, so it
// gets a door rather than a wall. The way out of an Oni's room leads to `nextScene`.
GameObject& BuildBossRoom(const std::string& module, const Vec3& at, Transform* parent, bool joined,
                          const std::string& nextScene);

}  // namespace rezo
