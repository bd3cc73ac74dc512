/*
 * Turns changes to a collider into requests to the physics world and leaves Bullet itself alone.
 * Enabling and activation add the collider, disabling and deactivation remove it, and edits or
 * moves in between only mark or queue it for a later update. Except when adding, the world is
 * looked up with Find and a null result skips the request.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <btBulletCollisionCommon.h>

namespace rezo {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    if (!value) {
        if (inWorld_) {
            if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(*this, false);
        }
    } else if (gameObject().activeInHierarchy() && !destroyRequested()) {
        // On an inactive object only the flag changes; OnComponentActivated reads it later and
        // does the adding.
        PhysicsWorld::Get().AddCollider(*this);
    }
}

void Collider::SetIsTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& value) {
    center_ = value;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& value) {
    material_ = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Set even outside the world, so an edit made while disabled is still recorded.
    shapeDirty_ = true;
    if (inWorld_) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkColliderDirty(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    // In the world the bound body answers; outside it, the nearest Rigidbody going up from the own
    // object does.
    if (inWorld_) return body_;
    if (isController_) return nullptr;
    for (GameObject* o = &gameObject(); o; o = o->parentObject()) {
        if (Rigidbody* rb = o->GetComponent<Rigidbody>()) return rb;
    }
    return nullptr;
}

Vec3 Collider::worldCenter() const {
    const Transform& t = transform();
    // Scale, then rotation, then position: centre (0,1,0), scale (1,2,1), no rotation and position
    // (5,0,0) give (5,2,0).
    if (isController_) return t.position() + t.rotation() * (center_ * t.lossyScale());
    return t.TransformPoint(center_);
}

void Collider::OnComponentActivated() {
    if (enabled_) PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnComponentDeactivated() {
    if (!inWorld_) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(*this, false);
}

void Collider::OnLayerChanged() {
    if (!inWorld_) return;  // an activation binds it with the layer it has then
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkColliderDirty(*this);
}

void Collider::OnPoseChanged() {
    // A collider already queued is not reported again, however often it moves.
    if (!inWorld_ || poseQueued_) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->NoteMoved(*this);
}

void Collider::OnComponentDestroyed() {
    // Runs even when the collider is out of the world, unlike deactivation, and passes true
    // instead of false.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(*this, true);
    inWorld_ = false;
}

}  // namespace rezo
