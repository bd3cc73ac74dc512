#pragma once
// NavMesh: the navigation mesh of the current runtime, baked with Recast from the static
// colliders of a scene. Building again replaces the mesh; agents already placed move onto the
// new one where they stand. The mesh goes when its scene unloads.

#include "engine/math/types.h"
#include "engine/physics/layer_mask.h"

#include <vector>

namespace rezo {

class Scene;

// How a bake reads the level: the size of its cells and of the agents it is made for.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;      // horizontal resolution
    float cellHeight = 0.2f;    // vertical resolution
    float agentRadius = 0.5f;   // the mesh keeps this far from walls
    float agentHeight = 2.0f;   // lowest clearance walked under
    float agentMaxClimb = 0.4f; // highest ledge stepped up
    float agentMaxSlope = 45;   // degrees
    float minRegionArea = 4;    // square units: smaller islands are dropped
    // Faces that cannot change the mesh (undersides lying on the bottom of the level) are not
    // rasterized, and flat rectangles square to the grid are written straight into it, which
    // gives the same mesh; false rasterizes every face as Recast does, to compare.
    bool rasterizationShortcuts = true;
};

// The nearest point on the mesh to a query point.
struct NavMeshHit {
    Vec3 position{0, 0, 0};
    float distance = 0;
    bool hit = false;
};

class NavMesh {
public:
    // Bakes the static colliders (no body, not triggers) on the `walkableMask` layers of the
    // scene: floors and the obstacles standing on them alike; faces within the slope limit are
    // walked. Returns false, and logs why, when nothing could be baked.
    static bool Build(Scene& scene, LayerMask walkableMask, const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool exists();
    static int polygonCount();

    // The nearest mesh point within maxDistance (horizontally and vertically) of `source`.
    static bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance);
    // The corners of the shortest path over the mesh, from start to end (both included).
    static bool CalculatePath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners);
};

}  // namespace rezo
