#pragma once
// The shooter's template: a slim teal gunner on a hexagonal torso with a long rifle, its pool's
// bullet type "EnemyOrb", its animator, hit and effect sounds, hit burst and life bar.

#include "engine/core/template.h"

namespace rezo {

TemplateRef ShooterTemplate();

}  // namespace rezo
