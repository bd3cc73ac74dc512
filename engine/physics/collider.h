#pragma once
// Collider: a shape of its object that takes part in contacts and queries. It follows its
// object's world pose and scale; with a Rigidbody on its object or an ancestor it moves with
// that body, otherwise it is static. Deactivating the object (or disabling the collider) takes
// it out of the world, with exit events for whatever it touched. Its own object's layer decides
// what it touches, also when it is one of several colliders of a body.

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/physics_material.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace rezo {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // A trigger reports overlaps (OnTrigger...) and never blocks.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // The shape's centre in the object's local space.
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& value);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& value);

    // The body this collider moves with (on its object or an ancestor), or null when static.
    Rigidbody* attachedRigidbody() const;
    // True while the collider takes part in the world (enabled, object active).
    bool inWorld() const { return inWorld_; }
    // The shape's centre in world space.
    Vec3 worldCenter() const;

protected:
    Collider();

    void OnComponentActivated() override;
    void OnComponentDeactivated() override;
    void OnComponentDestroyed() override;
    // A new layer changes which pairs the collision matrix lets through: rebound before the
    // next step or query.
    void OnLayerChanged() override;
    // A move of the object or an ancestor: the world brings this collider up to date before the
    // next step or query, without looking at the colliders that stayed put.
    void OnPoseChanged() override;

    // A new Bullet shape for this collider at the given world scale (size, radius, height).
    virtual btCollisionShape* CreateShape(const Vec3& worldScale) const = 0;
    // The shape's size or kind changed: it is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsInternals;
    friend class CharacterController;
    bool enabled_ = true;
    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};
    PhysicsMaterial material_;

    // --- kept by the physics world ---
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own Bullet object, unless part of a body's shape
    Rigidbody* body_ = nullptr;                  // the body whose shape holds this one
    int childIndex_ = -1;                        // index in that body's compound shape
    Vec3 bodyOffsetPosition_{0, 0, 0};           // pose relative to the body's object
    Quat bodyOffsetRotation_{1, 0, 0, 0};
    uint64_t syncedVersion_ = 0;
    Vec3 syncedScale_{0, 0, 0};
    int syncedLayer_ = -1;
    bool isController_ = false;
    bool poseQueued_ = false;  // in the world's list of moved colliders
    bool parkQueued_ = false;  // static, going to sleep after the next step
    bool parked_ = false;      // static and asleep
    // Whether the object has behaviours to call, as of its component list's size and last entry.
    size_t listenCount_ = SIZE_MAX;
    const void* listenBack_ = nullptr;
    bool listens_ = false;
    size_t worldIndex_ = 0;
    int indexedLayer_ = -1;  // the world's list of colliders by layer that holds this one
    size_t layerSlot_ = 0;   // and where
};

}  // namespace rezo
