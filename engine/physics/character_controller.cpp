/*
 * Moves an upright capsule on request and records what the move achieved. Move hands the motion to
 * the physics world, then derives the grounded state from the returned flags and the velocity from
 * the change in position.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace rezo {

CharacterController::CharacterController() { isController_ = true; }

CharacterController::CharacterController(float radius, float height, const Vec3& center)
    : radius_(radius), height_(height) {
    isController_ = true;
    SetCenter(center);
}

void CharacterController::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CharacterController::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

Vec3 CharacterController::footPosition() const {
    // Measured along the world's up: a character turns about that axis only.
    const Vec3 centre = transform().TransformPoint(center());
    return centre - Vec3(0, height_ * std::fabs(transform().lossyScale().y) * 0.5f, 0);
}

btCollisionShape* CharacterController::CreateShape(const Vec3& s) const {
    const Vec3 a = glm::abs(s);
    const float r = std::max(radius_ * std::max(a.x, a.z), 1e-3f);
    // Bullet takes the cylinder's length without the caps, so both radii come off the scaled
    // height; at 0 the shape is a sphere.
    return new btCapsuleShape(r, std::max(height_ * a.y - 2 * r, 0.0f));
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    if (!enabled() || !gameObject().activeInHierarchy() || !inWorld()) return CollisionFlags::None;
    const Vec3 before = transform().position();
    // With the default threshold of 0 even a zero motion goes on to the world. A move below the
    // threshold zeroes the velocity but keeps the previous flags and grounded state.
    if (glm::length(motion) < minMoveDistance) {
        velocity_ = Vec3(0);
        return flags_;
    }
    flags_ = static_cast<CollisionFlags>(PhysicsWorld::Get().MoveController(*this, motion));
    grounded_ = HasFlag(flags_, CollisionFlags::Below);
    const float dt = Time::deltaTime();
    // Blocked motion doesn't count: 0.1 units gained in 0.02 s gives 5, whatever was asked for. A
    // zero frame time gives zero velocity.
    velocity_ = dt > 0 ? (transform().position() - before) / dt : Vec3(0);
    return flags_;
}

}  // namespace rezo
