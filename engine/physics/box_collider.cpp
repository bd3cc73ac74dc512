#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace rezo {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : size_(size) { SetCenter(center); }

void BoxCollider::SetSize(const Vec3& value) {
    size_ = value;
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(const Vec3& s) const {
    const Vec3 half = glm::abs(size_ * s) * 0.5f;
    // Bullet keeps a margin inside the box (setMargin keeps the full size); thin boxes need a
    // smaller one.
    const float smallest = std::min(half.x, std::min(half.y, half.z));
    auto* box = new btBoxShape(btVector3(std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f)));
    box->setMargin(std::clamp(smallest * 0.25f, 1e-4f, 0.04f));
    return box;
}

}  // namespace rezo
