#pragma once
// CapsuleCollider: a capsule of `radius` and total `height` (end to end, caps included) along
// one of the object's axes, around `center`.

#include "engine/physics/collider.h"

namespace rezo {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, CapsuleAxis direction = CapsuleAxis::Y, const Vec3& center = {0, 0, 0});

    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    CapsuleAxis direction() const { return direction_; }
    void SetDirection(CapsuleAxis value);

protected:
    btCollisionShape* CreateShape(const Vec3& worldScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleAxis direction_ = CapsuleAxis::Y;
};

}  // namespace rezo
