#pragma once
// ControllerColliderHit: a collider that a CharacterController's Move ran into, sent to the
// controller's behaviours through OnControllerColliderHit during the Move.

#include "engine/math/types.h"

namespace rezo {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

class ControllerColliderHit {
public:
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 moveDirection{0, 0, 0};
    float moveLength = 0;
};

}  // namespace rezo
