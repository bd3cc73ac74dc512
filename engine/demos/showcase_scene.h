#pragma once
// "Showcase": the engine's demo scene, which shows every primitive, material effect, renderer kind
// and particle effect of the engine at once, as a small arena in play: a runner that shoots,
// hovering robots that slam and flash, one dissolving, a portal, a campfire, a healing pad,
// explosions, an electric arc, a face screen and a minimap monitor.

#include "engine/core/scene.h"

namespace rezo {

inline constexpr const char* kShowcaseSceneName = "Showcase";

void BuildShowcaseScene(Scene& scene);

}  // namespace rezo
