#pragma once
// The training dummy of the "Arena" scene: a post on a heavy base, on the enemy layer so that
// the player's bullets strike it and homing bullets seek it.

#include "engine/core/template.h"

namespace rezo {

TemplateRef DummyTemplate();

}  // namespace rezo
