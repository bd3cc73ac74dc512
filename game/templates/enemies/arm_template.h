#pragma once
// The arm's template: a steel-blue floor mount with a jointed arm ending in a cyan claw that
// points at the player, its charge glow and hum, the sweep of its base (ArmDamage), its pool's
// bullet type "ArmBolt", its animator, hurt flash, dissolve and life bar (shown after a moment).

#include "engine/core/template.h"

namespace rezo {

TemplateRef ArmTemplate();

}  // namespace rezo
