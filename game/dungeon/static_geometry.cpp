/*
 * Combines the geometry under its object once, on Start.
 */
#include "game/dungeon/static_geometry.h"

#include "engine/core/game_object.h"
#include "engine/render/static_batching.h"

namespace rezo {

void StaticGeometry::Start() { folded = StaticBatching::Combine(gameObject()); }

}  // namespace rezo
