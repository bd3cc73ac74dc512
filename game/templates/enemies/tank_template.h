#pragma once
// The tank's template: a broad, low olive hull on two treads with a stubby cannon, glowing red
// when it rages; its navigation agent, animator, roar, hurt flash, dissolve and life bar.

#include "engine/core/template.h"

namespace rezo {

TemplateRef TankTemplate();

}  // namespace rezo
