#pragma once
// The beetle boss: a big armoured beetle with six legs, buzzing wings under its shell, and a
// glowing tail that is its weak point. It keeps the tail turned to the player: the tail spits its
// bullets, and its orb and spinning laser ray point at the player too. Also the explosion of its
// death.

#include "engine/core/template.h"

namespace rezo {

TemplateRef BeetleTemplate();

}  // namespace rezo
