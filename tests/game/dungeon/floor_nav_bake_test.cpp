// The game's floors bake the same navigation mesh, byte for byte, with the rasterization's
// shortcuts and without.
#include "tests/support/floor_scene.h"

#include "engine/nav/nav_world.h"
#include "engine/physics/layer_mask.h"
#include "game/scenes/floor_scenes.h"

#include <DetourNavMesh.h>

#include <gtest/gtest.h>

#include <vector>

namespace rezo::testing {
namespace {

// The baked tile as Detour holds it: polygons, vertices, links, detail meshes and tree.
std::vector<unsigned char> BakedTile() {
    const dtNavMesh* mesh = NavWorld::Get().detourNavMesh();
    if (!mesh || mesh->getMaxTiles() < 1 || !mesh->getTile(0)->data) return {};
    const dtMeshTile* tile = mesh->getTile(0);
    return {tile->data, tile->data + tile->dataSize};
}

class FloorBake : public ::testing::TestWithParam<const char*> {};

TEST_P(FloorBake, RasterizationShortcutsKeepTheMesh) {
    for (uint64_t seed : {1, 3, 7}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FloorScene floor(GetParam(), seed);
        ASSERT_TRUE(floor.Build());
        const LayerMask walkable = floor.generator()->walkableLayers;
        const std::vector<unsigned char> quick = BakedTile();
        ASSERT_FALSE(quick.empty());
        NavMeshBuildSettings every;
        every.rasterizationShortcuts = false;
        ASSERT_TRUE(NavMesh::Build(floor.world().scene(), walkable, every));
        EXPECT_TRUE(BakedTile() == quick);
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorBake,
                         ::testing::Values(kRezoFloorSceneName, kRezo2FloorSceneName, kRezo3FloorSceneName,
                                           kTutorialSceneName),
                         FloorSceneTestName);

}  // namespace
}  // namespace rezo::testing
