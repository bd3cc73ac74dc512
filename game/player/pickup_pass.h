#pragma once
// PickupPass: tells a pickup when a body starts a pass through its trigger. A player enters with
// several colliders one after another (body, hit box, limbs); only the first of them starts the
// pass, which ends when the last of them has left.

#include "engine/core/ref.h"
#include "engine/physics/collider.h"

#include <algorithm>
#include <vector>

namespace rezo {

class PickupPass {
public:
    // Counts `other` in; true when it starts a pass (nothing of the body was inside before).
    bool Enter(Collider& other) {
        std::erase_if(inside_, [](const Ref<Collider>& c) { return !c; });
        const bool starts = inside_.empty();
        inside_.emplace_back(other);
        return starts;
    }
    void Exit(Collider& other) {
        std::erase_if(inside_, [&](const Ref<Collider>& c) { return !c || c.get() == &other; });
    }

private:
    std::vector<Ref<Collider>> inside_;
};

}  // namespace rezo
