#pragma once
// Builders of the floor hazards a module places: the spike trap (a striped plate whose spikes
// poke half out as a warning, then come fully out and sting) and the damage zone (a glowing
// pool of acid that hurts on every physics step the player stands in it).

#include "engine/core/game_object.h"
#include "engine/math/types.h"

namespace rezo {

// `size` is the plate's width (x) and depth (z); the spikes rise every `every` seconds.
void BuildSpikeTrap(GameObject& spot, Vec2 size, float every, float damage);
// `size` is the pool of acid as drawn; it hurts over DamageZoneHurtSize(size), inside it.
void BuildDamageZone(GameObject& spot, Vec2 size);

// How far the hurting box of a damage zone keeps inside the drawn acid on every side: the
// player's half width, so the player is hurt once their middle is over the acid.
inline constexpr float kAcidHurtInset = 0.4f;
Vec2 DamageZoneHurtSize(Vec2 size);

}  // namespace rezo
