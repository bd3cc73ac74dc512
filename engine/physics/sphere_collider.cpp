/*
 * Keeps a sphere's radius, reports changes to the base class and builds the Bullet shape on
 * request.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace rezo {

SphereCollider::SphereCollider(float radius, const Vec3& center) : radius_(radius) { SetCenter(center); }

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(const Vec3& s) const {
    // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5. A zero scale still
    // gives 0.0001.
    const Vec3 a = glm::abs(s);
    return new btSphereShape(std::max(radius_ * std::max(a.x, std::max(a.y, a.z)), 1e-4f));
}

}  // namespace rezo
