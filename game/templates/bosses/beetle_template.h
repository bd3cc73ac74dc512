#pragma once
// The beetle boss: a big armoured beetle with six legs, buzzing wings under its shell, a glowing
// tail that is its weak point, an orb and a spinning laser ray over the tail, its own pool of
// bullets fired from between its mandibles, and the explosion of its death.

#include "engine/core/template.h"

namespace rezo {

TemplateRef BeetleTemplate();

}  // namespace rezo
