#pragma once
// The melee robot's template: a low-poly robot with its body, navigation agent, animator,
// hurt-flash and dissolve materials, electric line and strike hit box.

#include "engine/core/template.h"

namespace rezo {

TemplateRef RobotTemplate();

}  // namespace rezo
