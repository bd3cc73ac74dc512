#pragma once
// CharacterController: a capsule moved only by Move, which slides along the non-trigger
// colliders of the layers it collides with, climbs steps up to stepOffset and slopes up to
// slopeLimit. It is not moved by bodies; it enters trigger volumes and is found by queries.

#include "engine/physics/collider.h"
#include "engine/physics/controller_collider_hit.h"

#include <cstdint>

namespace rezo {

// Where the last Move touched something.
enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class CharacterController : public Collider {
public:
    CharacterController();
    CharacterController(float radius, float height, const Vec3& center = {0, 0, 0});

    // Designer-set tuning, read by each Move.
    float slopeLimit = 45;       // degrees: steeper surfaces are walls
    float stepOffset = 0.3f;     // highest step climbed without jumping
    float skinWidth = 0.02f;     // gap kept between the capsule and what it touches
    float minMoveDistance = 0;   // shorter moves are ignored

    float radius() const { return radius_; }
    void SetRadius(float value);
    // Total height, caps included.
    float height() const { return height_; }
    void SetHeight(float value);
    // The capsule's lowest point in the world: where its feet stand.
    Vec3 footPosition() const;

    // Moves by `motion` (world units), sliding along what it meets; sends
    // OnControllerColliderHit for each collider met. Does nothing while disabled or inactive.
    CollisionFlags Move(const Vec3& motion);
    // Touched ground (a surface below, within the slope limit) during the last Move.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The distance actually moved by the last Move over the frame time.
    Vec3 velocity() const { return velocity_; }

protected:
    btCollisionShape* CreateShape(const Vec3& worldScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0, 0, 0};
};

}  // namespace rezo
