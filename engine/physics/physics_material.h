#pragma once
// PhysicsMaterial: how a collider's surface answers a contact. Two touching surfaces multiply
// their friction and their bounciness (1 and 1: a lossless bounce).

namespace rezo {

struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

}  // namespace rezo
