/*
 * Keeps a body's settings and turns script calls on it into Bullet state. Setters store into
 * `def_` and mark the body dirty through ApplySettings, leaving the physics world to act on it.
 * Velocity and force calls go straight to the Bullet body when there is one, and otherwise into
 * pending fields of this object. MovePosition and MoveRotation only record a target and notify the
 * world. The activation, pose and destruction hooks tie the body's membership in the world to its
 * component's life.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/constants.hpp>

namespace rezo {
namespace {

constexpr float kDegToRad = glm::pi<float>() / 180.0f;
constexpr float kRadToDeg = 180.0f / glm::pi<float>();

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Zeroes each component whose flag is set in `c`: (3, 4, 5) with only the Y flag frozen gives (3,
// 0, 5).
Vec3 Mask(const Vec3& v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
          RigidbodyConstraints z) {
    return {HasFlag(c, x) ? 0.0f : v.x, HasFlag(c, y) ? 0.0f : v.y, HasFlag(c, z) ? 0.0f : v.z};
}
Vec3 MaskLinear(const Vec3& v, RigidbodyConstraints c) {
    return Mask(v, c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                RigidbodyConstraints::FreezePositionZ);
}
Vec3 MaskAngular(const Vec3& v, RigidbodyConstraints c) {
    return Mask(v, c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                RigidbodyConstraints::FreezeRotationZ);
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::Rigidbody(const RigidbodyDef& def) : def_(def) {}

// Defined here, where Bullet's types are complete: the header only forward-declares what its
// unique_ptr members delete.
Rigidbody::~Rigidbody() = default;

// Outside a world there is nothing to mark, so the change simply waits in `def_`.
void Rigidbody::ApplySettings() {
    if (inWorld_) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkBodyDirty(*this);
    }
}

void Rigidbody::SetMass(float value) {
    def_.mass = value;
    ApplySettings();
}
void Rigidbody::SetDrag(float value) {
    def_.drag = value;
    ApplySettings();
}
void Rigidbody::SetAngularDrag(float value) {
    def_.angularDrag = value;
    ApplySettings();
}
void Rigidbody::SetIsKinematic(bool value) {
    if (value == def_.isKinematic) return;
    def_.isKinematic = value;
    ApplySettings();
}
void Rigidbody::SetUseGravity(bool value) {
    if (value == def_.useGravity) return;
    def_.useGravity = value;
    ApplySettings();
}
void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    def_.constraints = value;
    // Takes away motion the body already has along newly frozen axes; the setters and forces below
    // mask only what is passed to them.
    if (body_) {
        body_->setLinearVelocity(ToBt(MaskLinear(FromBt(body_->getLinearVelocity()), value)));
        body_->setAngularVelocity(ToBt(MaskAngular(FromBt(body_->getAngularVelocity()), value)));
    }
    ApplySettings();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    def_.collisionDetectionMode = value;
    ApplySettings();
}

// The Bullet body is the authority once it exists; `velocity_` answers only before that.
Vec3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& value) {
    if (def_.isKinematic) return;
    const Vec3 v = MaskLinear(value, def_.constraints);
    if (!body_) {
        velocity_ = v;
        return;
    }
    body_->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so without this it could stay
    // still.
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return (body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_) * kRadToDeg;
}

void Rigidbody::SetAngularVelocity(const Vec3& value) {
    if (def_.isKinematic) return;
    // Degrees come in, radians are stored: 180 degrees / s becomes about 3.14, and
    // angularVelocity() converts back.
    const Vec3 w = MaskAngular(value, def_.constraints) * kDegToRad;
    if (!body_) {
        angularVelocity_ = w;
        return;
    }
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (def_.isKinematic) return;
    const Vec3 f = MaskLinear(force, def_.constraints);
    if (!body_) {
        // Before the body reaches Bullet only the instant changes can be kept.
        if (mode == ForceMode::Force) force_ += f;
        // Turned into a force with the mass at the time of the call; a later SetMass does not
        // rescale it.
        if (mode == ForceMode::Acceleration) force_ += f * def_.mass;
        if (mode == ForceMode::Impulse) velocity_ += f / def_.mass;
        if (mode == ForceMode::VelocityChange) velocity_ += f;
        return;
    }
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(f)); break;
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(f * def_.mass)); break;
        // Divides by `def_.mass`, so a SetMass made just before already counts: an impulse of 10
        // on mass 2 adds 5 units / s.
        case ForceMode::Impulse: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(f / def_.mass)); break;
        case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(f)); break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    // Unlike AddForce, torque has no pending field, so it is dropped while there is no Bullet
    // body.
    if (!body_ || def_.isKinematic) return;
    const btVector3 t = ToBt(MaskAngular(torque, def_.constraints) * kDegToRad);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia tensor gives the inertia, and inertia times angular
            // acceleration is the torque that produces it, whatever the body's mass or shape.
            body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t); break;
    }
    body_->activate(true);
}

void Rigidbody::MovePosition(const Vec3& position) {
    // Position and rotation have separate flags, so either may be requested alone; a repeated call
    // replaces the earlier target.
    hasMovePosition_ = true;
    movePosition_ = position;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->NoteBodyMove();
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    hasMoveRotation_ = true;
    // Normalized because only a unit quaternion is a pure rotation.
    moveRotation_ = glm::normalize(rotation);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->NoteBodyMove();
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

// Get() makes the world if needed; the other hooks use Find(), so that leaving never creates one.
void Rigidbody::OnComponentActivated() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnComponentDeactivated() {
    if (!inWorld_) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveBody(*this);
}

void Rigidbody::OnPoseChanged() {
    // A body already queued needs no second entry, however often its transform moves before the
    // next sync.
    if (!inWorld_ || poseQueued_) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->NoteBodyMoved(*this);
}

void Rigidbody::OnComponentDestroyed() {
    // Skips the removal if deactivation has already taken the body out.
    if (inWorld_) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveBody(*this);
    }
    inWorld_ = false;
}

}  // namespace rezo
