#pragma once
// Builders of the floor hazards a module places: the spike trap (a striped plate whose spikes
// poke half out as a warning, then come fully out and sting) and the damage zone (a glowing
// pool of acid that hurts on every physics step the player stands in it).

#include "engine/core/game_object.h"
#include "engine/math/types.h"

namespace rezo {

// `size` is the plate's width (x) and depth (z); the spikes rise every `every` seconds.
void BuildSpikeTrap(GameObject& spot, Vec2 size, float every, float damage);
void BuildDamageZone(GameObject& spot, Vec2 size);

}  // namespace rezo
