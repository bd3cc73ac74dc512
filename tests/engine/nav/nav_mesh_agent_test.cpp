// Navigation: baking from static colliders, agents walking around obstacles and stopping, agents
// off the mesh, and rebuilding.
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/log.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

#include <DetourNavMesh.h>

namespace rezo {
namespace {

// Bakes a navigation mesh from box colliders, sends agents across it, steps the world for a set
// time and checks where they end up. Each test builds its own Yard, which places the floor and
// wall before it bakes, because Build works from the colliders in the scene. The mesh is reached
// through static NavMesh calls, so a later Build or scene load also affects agents made before it.
const int kGround = LayerMask::NameToLayer("Ground");
const int kWall = LayerMask::NameToLayer("Wall");

// The position is the centre and the size is the full extent: the floor, 1 high and centred at y =
// -0.5, has its top at y = 0.
GameObject& Block(const std::string& name, Vec3 position, Vec3 size, int layer) {
    GameObject& o = GameObject::Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>(size);
    return o;
}

// A 20 x 20 floor with a wall 8 long across the straight line from (-6, 0, 0) to (6, 0, 0).
struct Yard {
    // Members are constructed before the constructor body runs, so the world exists by the time
    // the blocks are created.
    testing::TestWorld world;
    GameObject* wall;
    Yard() {
        Block("Floor", {0, -0.5f, 0}, {20, 1, 20}, kGround);
        wall = &Block("Wall", {0, 1, 0}, {1, 2, 8}, kWall);
        // An EXPECT, because the ASSERT macros return from the function in a way that a
        // constructor does not allow.
        EXPECT_TRUE(NavMesh::Build(world.scene(), LayerMask::GetMask("Ground", "Wall")));
    }
    NavMeshAgent& Agent(Vec3 at, AgentDef def = {}) {
        GameObject& o = GameObject::Create("Robot");
        // The position comes first because the agent looks for the mesh from where it stands when
        // it is added; the tests read isOnNavMesh before any step.
        o.transform().SetPosition(at);
        return o.AddComponent<NavMeshAgent>(def);
    }
};

struct StopCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    float stoppingDistance;
};

class WalkAround : public ::testing::TestWithParam<StopCase> {};

TEST_P(WalkAround, AnObstacleToItsDestinationAndStops) {
    Yard y;
    AgentDef def;
    def.speed = 4;
    def.stoppingDistance = GetParam().stoppingDistance;
    NavMeshAgent& agent = y.Agent({-6, 0, 0}, def);
    ASSERT_TRUE(agent.isOnNavMesh());
    const Vec3 goal(6, 0, 0);
    ASSERT_TRUE(agent.SetDestination(goal));
    float widest = 0;
    bool crossedWall = false;
    // Runs a fixed number of steps instead of ending on arrival, so an agent that fails to stay at
    // its stopping point is caught as well.
    for (int i = 0; i < 30 * 12; ++i) {
        y.world.Step();
        const Vec3 p = agent.transform().position();
        widest = std::max(widest, std::abs(p.z));
        // This is the wall's footprint: 1 wide and 8 long around the origin.
        if (std::abs(p.x) < 0.5f && std::abs(p.z) < 4.0f) crossedWall = true;
    }
    const Vec3 end = agent.transform().position();
    EXPECT_FALSE(crossedWall);
    EXPECT_GT(widest, 4.0f);  // went round the end of the wall
    const float left = glm::length(Vec3(end.x, 0, end.z) - goal);
    EXPECT_LE(left, def.stoppingDistance + 0.1f);
    // With a stopping distance of 1.5 the agent must end between 1.2 and 1.6 from the goal. With 0
    // this lower bound is negative and holds by itself.
    EXPECT_GE(left, def.stoppingDistance - 0.3f);  // stopped, did not walk on to the goal
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
    EXPECT_NEAR(end.y, 0.0f, 0.25f);  // on the floor's surface
    // Facing where it went last: roughly towards the goal.
    EXPECT_GT(agent.transform().forward().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Nav, WalkAround, ::testing::Values(StopCase{"AtTheGoal", 0}, StopCase{"ShortOfIt", 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshAgent, SnapsOntoTheMeshOrSaysItCannot) {
    Yard y;
    // Inside the wall: moved to the nearest walkable point beside it.
    NavMeshAgent& inside = y.Agent({0.2f, 0, 1});
    ASSERT_TRUE(inside.isOnNavMesh());
    // The wall's face is at x = 0.5, so the nearest walkable point keeps a margin of more than 0.4
    // from it.
    EXPECT_GT(std::abs(inside.transform().position().x), 0.9f);
    // Far away: stays put, reports it.
    Log::Clear();
    NavMeshAgent& lost = y.Agent({100, 0, 100});
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_FALSE(lost.SetDestination({0, 0, 5}));
    EXPECT_EQ(lost.transform().position(), Vec3(100, 0, 100));
    EXPECT_TRUE(Log::Contains("NavMeshAgent on \"Robot\": no navigation mesh within 5 units of (100, 0, 100); "
                              "it stays where it is"));
    y.world.Step(3);
    EXPECT_EQ(lost.transform().position(), Vec3(100, 0, 100));
    // Warped onto the mesh, it walks.
    ASSERT_TRUE(lost.Warp({-8, 0, -8}));
    EXPECT_TRUE(lost.SetDestination({-8, 0, -2}));
    y.world.StepSeconds(4);
    EXPECT_NEAR(lost.transform().position().z, -2.0f, 0.2f);
    // A destination off the mesh is refused.
    EXPECT_FALSE(inside.SetDestination({50, 0, 50}));
}

TEST(NavMesh, BuildingAgainReplacesTheMeshAndAgentsFollowIt) {
    Yard y;
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, corners));
    EXPECT_GT(corners.size(), 2u);  // around the wall
    NavMeshAgent& agent = y.Agent({-6, 0, 0});
    // Over the wall the mesh's nearest point is beside it; asked again on the new mesh, the same
    // point (bit for bit) must get the new answer, not the one remembered from the old mesh.
    NavMeshHit beside;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 3, 0}, beside, 4));
    EXPECT_GT(std::abs(beside.position.x), 0.45f);
    y.wall->SetActive(false);
    ASSERT_TRUE(NavMesh::Build(y.world.scene(), LayerMask::GetMask("Ground", "Wall")));
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, corners));
    EXPECT_EQ(corners.size(), 2u);  // straight through now
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({6, 0, 0}));
    y.world.StepSeconds(5);
    EXPECT_NEAR(agent.transform().position().x, 6.0f, 0.2f);
    EXPECT_NEAR(agent.transform().position().z, 0.0f, 0.2f);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 3, 0}, hit, 4));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.position.x, 0.0f, 0.05f);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 30, 0}, hit, 4));
}

TEST(NavMesh, GoesWithTheSceneItWasBakedFrom) {
    Yard y;
    ASSERT_TRUE(NavMesh::exists());
    // The next scene's setup is empty and bakes nothing, so a mesh found afterwards could only be
    // the old one.
    y.world.runtime().scenes().Register("Next", 1, [](Scene&) {});
    y.world.runtime().scenes().LoadSceneImmediately("Next");
    EXPECT_FALSE(NavMesh::exists());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 4));
}

TEST(NavMeshAgent, StoppedAgentHaltsAndGoesOnWhenReleased) {
    Yard y;
    // At z = -8 the way is clear of the wall, which ends at z = -4, so the walk is a straight 12
    // units.
    NavMeshAgent& agent = y.Agent({-6, 0, -8});
    agent.SetDestination({6, 0, -8});
    y.world.StepSeconds(1);
    agent.SetIsStopped(true);
    y.world.StepSeconds(1);
    // Taken a second after the stop, which leaves the agent time to slow down before its drift is
    // measured.
    const Vec3 held = agent.transform().position();
    y.world.StepSeconds(0.5f);
    EXPECT_LT(glm::length(agent.transform().position() - held), 0.05f);
    // The destination is not set again: stopping only pauses the walk, and the agent must remember
    // where it was going.
    agent.SetIsStopped(false);
    y.world.StepSeconds(6);
    EXPECT_NEAR(agent.transform().position().x, 6.0f, 0.2f);
    EXPECT_LT(agent.remainingDistance(), 0.2f);
}


// Agents that hold still (no destination, or a top speed of zero on their own spot) skip the
// crowd's avoidance search; one walking through their spots must still steer round them.
TEST(NavMeshAgent, WalkerSteersRoundAgentsHoldingStill) {
    Yard y;
    AgentDef idle;
    idle.speed = 0;
    NavMeshAgent& noGoal = y.Agent({-3, 0, -7}, idle);
    NavMeshAgent& ownSpot = y.Agent({3, 0, -7}, idle);
    ownSpot.SetDestination(ownSpot.transform().position());
    AgentDef walk;
    walk.speed = 3;
    NavMeshAgent& walker = y.Agent({-8, 0, -7}, walk);
    ASSERT_TRUE(walker.SetDestination({8, 0, -7}));
    float nearest = 1e9f;
    for (int i = 0; i < 30 * 8; ++i) {
        y.world.Step();
        for (NavMeshAgent* still : {&noGoal, &ownSpot}) {
            const Vec3 d = walker.transform().position() - still->transform().position();
            nearest = std::min(nearest, glm::length(Vec3(d.x, 0, d.z)));
        }
    }
    EXPECT_GT(nearest, 0.9f);  // the radii add up to 1: it went round, not through
    EXPECT_NEAR(walker.transform().position().x, 8.0f, 0.2f);
    EXPECT_LT(glm::length(noGoal.velocity()) + glm::length(ownSpot.velocity()), 0.05f);
}

// The rasterization's shortcuts must bake the mesh that every face rasterized bakes, byte for
// byte: on a slab, and where a walkable floor lies within a step of the level's bottom and runs
// on under a crate, which the bake sees as its faces alone (there the crate's underside would
// move the ledge at the floor's end inside it, so every face is baked); with flat tops clear of
// the grid's lines, on them, and turned a quarter round.
TEST(NavMesh, RasterizationShortcutsBakeTheSameMesh) {
    struct Case {
        const char* name;
        float floorThickness;
    };
    for (const Case c : {Case{"slab", 1.0f}, Case{"thin floor", 0.2f}}) {
        SCOPED_TRACE(c.name);
        testing::TestWorld world;
        Block("Floor", {0, -c.floorThickness / 2, 0}, {20, c.floorThickness, 20}, kGround);
        Block("Crate", {10, 1.5f - c.floorThickness / 2, 0}, {10, 3 + c.floorThickness, 10}, kWall);
        Block("Wall", {-3, 1, 0}, {1, 2, 8}, kWall);
        Block("Platform", {-7.05f, 0.5f, 6.05f}, {4, 1, 4}, kWall);
        Block("Step on the lines", {-5.5f, 0.15f, -5.5f}, {3, 0.3f, 3}, kGround);
        Block("Turned step", {4, 0.15f, -6}, {3, 0.3f, 2}, kGround).transform().SetRotation(Euler({0, 90, 0}));
        const LayerMask mask = LayerMask::GetMask("Ground", "Wall");
        auto baked = [&](bool shortcuts) {
            NavMeshBuildSettings settings;
            settings.rasterizationShortcuts = shortcuts;
            EXPECT_TRUE(NavMesh::Build(world.scene(), mask, settings));
            const dtNavMesh* mesh = NavWorld::Get().detourNavMesh();
            const dtMeshTile* tile = mesh->getTile(0);
            return std::vector<unsigned char>(tile->data, tile->data + tile->dataSize);
        };
        EXPECT_TRUE(baked(true) == baked(false));
    }
}

}  // namespace
}  // namespace rezo
