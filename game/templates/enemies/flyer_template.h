#pragma once
// The flyer's template: a magenta drone, an octahedral core on four rotor arms, held level on a
// body without gravity, with its bouncing capsule, the trigger that senses the player, the sphere
// it falls on once dead, its glow trail, explosion, sounds and life bar.

#include "engine/core/template.h"

namespace rezo {

TemplateRef FlyerTemplate();

}  // namespace rezo
