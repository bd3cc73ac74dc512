#pragma once
// ContactPoint: one point where two colliders touch, seen from one of them: the normal points
// from the other collider towards this one.

#include "engine/math/types.h"

namespace rezo {

class Collider;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    // Negative while the shapes overlap.
    float separation = 0;
};

}  // namespace rezo
