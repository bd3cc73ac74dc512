#pragma once
// CollectImproves: an improvement pickup. The player touching it gains one improvement (life,
// speed or damage) and every improvement pickup nearby, this one included, goes away.

#include "engine/core/behaviour.h"
#include "engine/physics/layer_mask.h"

namespace rezo {

class CollectImproves : public Behaviour {
public:
    // Radius within which the other offered improvements are removed.
    static constexpr float kRemoveRadius = 20.0f;

    int improve = 0;          // 0 life, 1 speed, 2 damage; set by the template
    LayerMask LayerImprove;  // layers of the improvement pickups; set by the template

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rezo
