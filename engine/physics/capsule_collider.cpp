/*
 * Turns a radius, a total height and an axis into a Bullet capsule. The setters store a value and
 * mark the shape stale through ShapeChanged; CreateShape later combines the stored values with the
 * world scale.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace rezo {

CapsuleCollider::CapsuleCollider(float radius, float height, CapsuleAxis direction, const Vec3& center)
    : radius_(radius), height_(height), direction_(direction) {
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis value) {
    direction_ = value;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(const Vec3& s) const {
    const Vec3 a = glm::abs(s);
    const int axis = static_cast<int>(direction_);
    const float along = a[axis];
    // The larger of the two cross scales wins, so the capsule stays round: along Y with radius
    // 0.5, height 2 and scale (1, 3, 2), r is 1 and the cylinder is 6 - 2 = 4.
    const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    const float r = std::max(radius_ * across, 1e-4f);
    // The height includes both caps; a capsule shorter than its diameter is a sphere.
    const float cylinder = std::max(height_ * along - 2 * r, 0.0f);
    switch (direction_) {
        case CapsuleAxis::X: return new btCapsuleShapeX(r, cylinder);
        case CapsuleAxis::Z: return new btCapsuleShapeZ(r, cylinder);
        case CapsuleAxis::Y: break;
    }
    return new btCapsuleShape(r, cylinder);
}

}  // namespace rezo
