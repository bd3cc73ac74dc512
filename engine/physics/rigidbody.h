#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) a moving body. Dynamic
// bodies are moved by the physics step and write their pose back to the transform; kinematic
// bodies follow their transform (or MovePosition/MoveRotation) and push dynamic ones.
// Angular quantities are in degrees, like every angle of the game.

#include "engine/core/component.h"
#include "engine/math/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class btRigidBody;
class btCollisionShape;

namespace rezo {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass * units / s^2, over the step
    Acceleration,    // units / s^2, over the step, whatever the mass
    Impulse,         // mass * units / s, at once
    VelocityChange,  // units / s, at once, whatever the mass
};

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// Continuous detection sweeps the body's shape over each step so that small fast bodies do not
// pass through thin walls.
enum class CollisionDetectionMode { Discrete, Continuous };

// The settings of a new body.
struct RigidbodyDef {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
};

class Rigidbody : public Component {
public:
    Rigidbody();
    explicit Rigidbody(const RigidbodyDef& def);
    ~Rigidbody() override;

    float mass() const { return def_.mass; }
    void SetMass(float value);
    // Linear drag: velocity is scaled by 1 / (1 + drag * dt) every step.
    float drag() const { return def_.drag; }
    void SetDrag(float value);
    float angularDrag() const { return def_.angularDrag; }
    void SetAngularDrag(float value);
    bool isKinematic() const { return def_.isKinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return def_.useGravity; }
    void SetUseGravity(bool value);
    RigidbodyConstraints constraints() const { return def_.constraints; }
    void SetConstraints(RigidbodyConstraints value);
    CollisionDetectionMode collisionDetectionMode() const { return def_.collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);

    // World-space velocity (units / s); frozen axes stay 0.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& value);
    // World-space angular velocity (degrees / s about each axis).
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& value);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Torque about world axes; degrees stand where radians would.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to a pose at the next step (a kinematic body sweeps there, pushing
    // dynamic bodies; a dynamic one is placed there).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // The body's pose (its object's world pose).
    Vec3 position() const;
    Quat rotation() const;
    bool inWorld() const { return inWorld_; }

protected:
    void OnComponentActivated() override;
    void OnComponentDeactivated() override;
    void OnComponentDestroyed() override;
    // A move of the object or an ancestor: the world brings the body up to date before the next
    // step or query, without looking at the bodies that stayed put.
    void OnPoseChanged() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsInternals;
    void ApplySettings();

    RigidbodyDef def_;

    // --- kept by the physics world ---
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> compound_;  // when several colliders (or none) make the body
    std::vector<Collider*> colliders_;            // non-trigger colliders in the body's shape
    Vec3 comPosition_{0, 0, 0};                   // the Bullet body's frame in the object's frame
    Quat comRotation_{1, 0, 0, 0};
    uint64_t syncedVersion_ = 0;
    Vec3 velocity_{0, 0, 0};         // kept while there is no Bullet body yet
    Vec3 angularVelocity_{0, 0, 0};  // radians / s
    Vec3 stepVelocity_{0, 0, 0};  // velocity at the start of the last step (for contacts)
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    bool writeBack_ = false;  // a kinematic move to show on the transform after the step
    Vec3 force_{0, 0, 0};  // force added before the body reached Bullet
    Vec3 movePosition_{0, 0, 0};
    Quat moveRotation_{1, 0, 0, 0};
    size_t worldIndex_ = 0;
    bool poseQueued_ = false;  // in the world's list of moved bodies
    size_t listenCount_ = SIZE_MAX;  // as in Collider
    const void* listenBack_ = nullptr;
    bool listens_ = false;
};

}  // namespace rezo
