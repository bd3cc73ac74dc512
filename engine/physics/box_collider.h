#pragma once
// BoxCollider: a box of `size` (full edge lengths, object space) around `center`.

#include "engine/physics/collider.h"

namespace rezo {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = {0, 0, 0});

    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& value);

protected:
    btCollisionShape* CreateShape(const Vec3& worldScale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace rezo
