#pragma once
// The improvement pickup: a floating icon over a pedestal (a heart for life, an arrow for speed,
// a blade for damage) on a trigger; taking one removes the other improvement pickups nearby.

#include "engine/core/template.h"

namespace rezo {

struct ImprovementPickupDef {
    int improve = 0;  // 0 life, 1 speed, 2 damage
    // The layer of improvement pickups; -1: "Improve" when the layer table names it, else the
    // first unnamed layer (16), so that the removal sweep touches no other kind of object.
    int layer = -1;
};

// The layer improvement pickups sit on (see ImprovementPickupDef::layer).
int ImprovementLayer();

TemplateRef ImprovementPickupTemplate(const ImprovementPickupDef& def);

}  // namespace rezo
