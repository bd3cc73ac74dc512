#pragma once
// The turret's template: a squat yellow-and-black pillar whose round head carries twin barrels,
// its pool's bullet type "EnemyHeavy", a hum animation, its death burst, dissolve and life bar.

#include "engine/core/template.h"

namespace rezo {

TemplateRef TurretTemplate();

}  // namespace rezo
