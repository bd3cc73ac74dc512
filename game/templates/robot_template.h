#pragma once
// The melee robot's template: a low-poly robot with its body, navigation agent, animator,
// hurt-flash and dissolve materials, electric line, strike hit box, effect sounds and death burst.

#include "engine/core/template.h"

namespace rezo {

TemplateRef RobotTemplate();

}  // namespace rezo
