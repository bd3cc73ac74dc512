#pragma once
// StaticGeometry: folds the floors, walls and decor under its object into one draw per material
// once the module stands where the generator put it (its first frame; a placement moves the
// module in the frame it is made). Moving, hiding or removing a piece later unfolds the batch.

#include "engine/core/behaviour.h"

namespace rezo {

class StaticGeometry : public Behaviour {
public:
    // The renderers folded by the last Start (0 before).
    int folded = 0;

    void Start() override;
};

}  // namespace rezo
