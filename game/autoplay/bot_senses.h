#pragma once
// What the bot makes of the ground and the walls around it, as a player would see them, and the
// flat (top-down) geometry it reasons in.

#include "engine/math/types.h"
#include "engine/physics/layer_mask.h"

namespace rezo {
namespace bot {

Vec2 Flat(const Vec3& v);
float Length(Vec2 v);
Vec2 Unit(Vec2 v);
float Dot(Vec2 a, Vec2 b);
float FlatDistance(const Vec3& a, const Vec3& b);

// The layer that blocks sight, shots and dashes.
const LayerMask& Walls();

// A hazard at `p`: an acid pool, a spike plate, a boss's ray (each shows: green bubbles, steel,
// a red beam).
bool Hazardous(const Vec3& p);

// Ground a foot can stand on at `p`: a floor under it, no hazard on it, and not a tile glowing
// before its fall.
bool Standable(const Vec3& p);

}  // namespace bot
}  // namespace rezo
