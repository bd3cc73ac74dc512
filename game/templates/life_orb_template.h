#pragma once
// The life orb: a glowing green orb that flies to the player and heals on being collected. The
// template is named "LifeOrb", the name the enemies' drops look for.

#include "engine/core/template.h"

namespace rezo {

inline constexpr float kDefaultOrbLife = 50;

TemplateRef LifeOrbTemplate(float lifeAmount = kDefaultOrbLife);

}  // namespace rezo
