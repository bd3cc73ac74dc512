#pragma once
// Collision: what OnCollisionEnter/Stay/Exit tell a behaviour about the other collider of a
// contact. Valid during the callback only (keep a Ref<> to anything needed later).

#include "engine/math/types.h"
#include "engine/physics/contact_point.h"

#include <vector>

namespace rezo {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
public:
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null when it is static
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Empty on exit.
    std::vector<ContactPoint> contacts;
    // This side's velocity relative to the other's at the start of the step, before the contact
    // changed it.
    Vec3 relativeVelocity{0, 0, 0};
    // The total impulse the contact applied in the step.
    Vec3 impulse{0, 0, 0};

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace rezo
