#pragma once
// SphereCollider: a sphere of `radius` around `center`; the largest axis of the object's scale
// scales the radius.

#include "engine/physics/collider.h"

namespace rezo {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vec3& center = {0, 0, 0});

    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    btCollisionShape* CreateShape(const Vec3& worldScale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace rezo
