#pragma once
// Physics: queries and settings of the current runtime's physics world. Every query takes a
// layer mask, includes trigger colliders, sees poses as they are now (transforms moved since the
// last step included) and returns results nearest first, ties in creation order.

#include "engine/math/types.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

#include <limits>
#include <vector>

namespace rezo {

class Collider;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // World gravity, (0, -9.81, 0) unless set.
    static Vec3 gravity();
    static void SetGravity(const Vec3& value);

    // The nearest collider along the ray within maxDistance.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::Everything());
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::Everything());
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kInfinity,
                                              LayerMask layerMask = LayerMask::Everything());
    // The nearest collider on the segment from start to end.
    static bool Linecast(const Vec3& start, const Vec3& end, LayerMask layerMask = LayerMask::Everything());
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                         LayerMask layerMask = LayerMask::Everything());

    // Colliders touching or inside the sphere, nearest to its centre first.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                LayerMask layerMask = LayerMask::Everything());
    static bool CheckSphere(const Vec3& center, float radius, LayerMask layerMask = LayerMask::Everything());
    // Colliders overlapping the oriented box (half extents), nearest to its centre first.
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                             const Quat& orientation = kIdentity,
                                             LayerMask layerMask = LayerMask::Everything());
    static bool CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation = kIdentity,
                         LayerMask layerMask = LayerMask::Everything());

    // The current world's collision matrix (starts as data/physics/layers.json says).
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);

    // Brings Bullet up to date with moved transforms now (queries and steps do it themselves).
    static void SyncTransforms();
};

}  // namespace rezo
