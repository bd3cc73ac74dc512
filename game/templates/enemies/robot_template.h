#pragma once
// The melee robot's templates: a low-poly robot with its body, navigation agent, animator,
// hurt-flash and dissolve materials, electric line, strike hit box, effect sounds and death burst;
// and the elite, the same robot in crimson armour with gold shoulder plates, bigger, tougher,
// quicker and harder-hitting.

#include "engine/core/template.h"

namespace rezo {

TemplateRef RobotTemplate();
TemplateRef EliteRobotTemplate();

}  // namespace rezo
