/*
 * Puts a static interface over the current runtime's NavWorld. Build goes through Get(), which
 * needs a current runtime; the other calls use Find() and give an empty answer when there is no
 * world, so they may be made at any time.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"

#include <glm/geometric.hpp>

namespace rezo {

bool NavMesh::Build(Scene& scene, LayerMask walkableMask, const NavMeshBuildSettings& settings) {
    const std::vector<Vec3> triangles = PhysicsWorld::Get().StaticTriangles(scene, walkableMask);
    return NavWorld::Get().Build(triangles, settings, &scene);
}

void NavMesh::Clear() {
    if (NavWorld* world = NavWorld::Find()) world->Clear();
}

bool NavMesh::exists() {
    NavWorld* world = NavWorld::Find();
    return world && world->hasMesh();
}

int NavMesh::polygonCount() {
    NavWorld* world = NavWorld::Find();
    return world ? world->polygonCount() : 0;
}

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) {
    hit = {};
    NavWorld* world = NavWorld::Find();
    if (!world) return false;
    Vec3 on;
    if (!world->SamplePosition(source, Vec3(maxDistance), on)) return false;
    // The search box reaches maxDistance along each axis, so with 1 it can yield a point offset by
    // (0.9, 0, 0.9), 1.27 away, which the next check rejects.
    const float d = glm::length(on - source);
    if (d > maxDistance) return false;
    hit.position = on;
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) {
    NavWorld* world = NavWorld::Find();
    corners.clear();
    return world && world->CalculatePath(start, end, corners);
}

}  // namespace rezo
