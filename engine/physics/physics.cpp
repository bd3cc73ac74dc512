/*
 * A static front for the current physics world, holding no state of its own. Queries look the
 * world up with Find and report nothing found when there is none, while calls that change settings
 * go through Get because they need a world to store them in. The short Raycast and Linecast forms
 * forward to the ones that fill a hit, and Linecast itself ends in Raycast.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

#include <glm/geometric.hpp>

namespace rezo {

Vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Find();
    // The fallback repeats the default gravity, so reading it gives a usable value without a
    // world.
    return world ? world->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vec3& value) { PhysicsWorld::Get().SetGravity(value); }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return false;
    // The last argument is true here and false in RaycastAll, which wants every hit; here only the
    // front one is used.
    std::vector<RaycastHit> hits = world->RaycastAll(origin, direction, maxDistance, layerMask, true);
    if (hits.empty()) return false;
    // Written only on success, so after a miss the caller's hit keeps its earlier contents.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask layerMask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return {};
    return world->RaycastAll(origin, direction, maxDistance, layerMask, false);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, LayerMask layerMask) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask layerMask) {
    const Vec3 delta = end - start;
    const float length = glm::length(delta);
    // Equal end points have no direction, and dividing by their zero length would produce NaN, so
    // they count as a miss.
    if (length <= 0) return false;
    // The segment's length becomes the ray's limit: from (0, 0, 0) to (0, 3, 4) it is 5, along (0,
    // 0.6, 0.8).
    return Raycast(start, delta / length, hit, length, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return {};
    return world->OverlapSphere(center, radius, layerMask, false);
}

bool Physics::CheckSphere(const Vec3& center, float radius, LayerMask layerMask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    // Passing true fits a yes-or-no question, where one overlap settles the answer; OverlapSphere
    // passes false to get the full list.
    return world && !world->OverlapSphere(center, radius, layerMask, true).empty();
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                           LayerMask layerMask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return {};
    return world->OverlapBox(center, halfExtents, orientation, layerMask, false);
}

bool Physics::CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation, LayerMask layerMask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && !world->OverlapBox(center, halfExtents, orientation, layerMask, true).empty();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* world = PhysicsWorld::Find();
    // Without a world the shared layer table answers; with one, its own matrix does, including
    // changes made through IgnoreLayerCollision.
    const PhysicsLayers& layers = world ? world->layers() : PhysicsLayers::Get();
    // The table stores which pairs collide, so the answer is negated to say which are ignored.
    return !layers.Collide(layer1, layer2);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

}  // namespace rezo
