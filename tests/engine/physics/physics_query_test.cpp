// Queries: rays, lines and overlaps against layer masks, nearest first, seeing poses as they are.
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/math/vector_math.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace rezo {
namespace {

// Checks that physics queries answer from the scene as it stands at that moment: rays, lines,
// spheres and boxes, filtered by layer masks. Each test makes its TestWorld before any object,
// builds the scene through the Box helper or by hand, then asks Physics and compares hits,
// distances or the order of names. Box takes full side lengths, whereas OverlapBox and CheckBox
// take half extents, so the same numbers mean boxes of different size. The three parameterised
// suites keep their cases in tables, and each row's name goes into the test's name.
GameObject& Box(const std::string& name, Vec3 position, Vec3 size, int layer = 0, bool trigger = false) {
    GameObject& o = GameObject::Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>(size);
    box.SetIsTrigger(trigger);
    return o;
}

// Both layers are looked up at namespace scope, before a TestWorld exists, so the names must
// resolve without a running world.
const int kWall = LayerMask::NameToLayer("Wall");
const int kEnemy = LayerMask::NameToLayer("Enemy");

// One row of the ray table. The mask is a raw uint32_t, which is why rows pass
// LayerMask::Layer(...).value; a mask of 0 selects no layer and must miss.
struct RayCase {
    const char* name;
    int wallLayer;
    bool trigger;
    float maxDistance;
    uint32_t mask;
    bool hits;
};

class RayMask : public ::testing::TestWithParam<RayCase> {};

// A wall whose near face is 3 units ahead of the origin along +z.
TEST_P(RayMask, WallThreeUnitsAhead) {
    const RayCase& c = GetParam();
    testing::TestWorld world;
    // Centre 3.5 less half the depth of 1 puts the near face at z = 3.
    Box("Wall", {0, 0, 3.5f}, {4, 4, 1}, c.wallLayer, c.trigger);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, Dir3::forward, hit, c.maxDistance, c.mask);
    ASSERT_EQ(found, c.hits);
    // A miss leaves no hit to inspect, so the expected misses end here.
    if (!found) return;
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 3.0f, 1e-3f);
    // The normal points out of the struck face, back towards the origin of the ray, hence -1 along
    // z.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
}

// The lengths 2.9 and 3.01 bracket the face at distance 3. The mask rows use a length of 10, so
// only the mask can decide them.
INSTANTIATE_TEST_SUITE_P(Physics, RayMask,
                         ::testing::Values(RayCase{"Everything", kWall, false, Physics::kInfinity, LayerMask::kEverything, true},
                                           RayCase{"WallMask", kWall, false, 10, LayerMask::Layer(kWall).value, true},
                                           RayCase{"OtherMask", kWall, false, 10, LayerMask::Layer(kEnemy).value, false},
                                           RayCase{"TooShort", kWall, false, 2.9f, LayerMask::kEverything, false},
                                           RayCase{"JustLongEnough", kWall, false, 3.01f, LayerMask::kEverything, true},
                                           RayCase{"TriggerIsHit", kWall, true, 10, LayerMask::kEverything, true},
                                           RayCase{"EmptyMask", kWall, false, 10, 0u, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsQuery, RaycastAllNearestFirstAndLinecastStopsAtItsEnd) {
    testing::TestWorld world;
    // Created out of order on purpose: creation order would give Far, Near, Middle, so the
    // expected order can only come from sorting by distance.
    Box("Far", {0, 0, 8.5f}, {4, 4, 1});
    Box("Near", {0, 0, 2.5f}, {4, 4, 1});
    Box("Middle", {0, 0, 5.5f}, {4, 4, 1}, kWall);
    // The direction has length 2, yet Middle is expected at distance 5 (5.5 - 0.5), not 2.5:
    // distances are in world units whatever the length of the direction.
    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 20);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->name(), "Near");
    EXPECT_EQ(all[1].gameObject()->name(), "Middle");
    EXPECT_EQ(all[2].gameObject()->name(), "Far");
    EXPECT_NEAR(all[1].distance, 5.0f, 1e-3f);

    RaycastHit hit;
    // Near's face is at z = 2, so a line ending at 1.9 stops just before it.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 1.9f}));
    // The line crosses Near first, but Near is on layer 0 and the mask lets only kWall through, so
    // Middle, which starts at z = 5, is the first hit.
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, hit, LayerMask::Layer(kWall)));
    EXPECT_EQ(hit.gameObject()->name(), "Middle");
}

// The world is never stepped here, so each query itself has to take in the change made just before
// it.
TEST(PhysicsQuery, SeesMovesScaleAndLayersBeforeAnyStep) {
    testing::TestWorld world;
    GameObject& wall = Box("Wall", {0, 0, 10}, {1, 1, 1});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Dir3::right, 5));
    wall.transform().SetPosition({3, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Dir3::right, hit, 5));
    // Centre 3 less the half width 0.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    wall.transform().SetLocalScale({3, 1, 1});  // now 3 wide: near face at 1.5
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Dir3::right, hit, 5));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    wall.SetLayer(kEnemy);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Dir3::right, 5, LayerMask::Layer(kWall)));
    // Deactivating the object and, further down, disabling only its collider are two separate ways
    // out of the queries; the object is active again before the second is tried.
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Dir3::right, 5));
    wall.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Dir3::right, 5));
    wall.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Dir3::right, 5));
}

// A sphere query about a turned box, just reaching it and just short of it, off a face, an edge
// and a corner (the box's edges are rounded by Bullet's margin inside its faces' bounds).
TEST(PhysicsQuery, CheckSphereAtATurnedBoxsFacesEdgesAndCorners) {
    testing::TestWorld world;
    GameObject& box = Box("Block", {1, 2, 3}, {2, 2, 2});
    box.transform().SetRotation(Euler({0, 45, 0}));
    const Quat turn = box.transform().rotation();
    // One probe: the point is given in the box's frame, where the faces lie at plus and minus 1 on
    // each axis, so its distance to the box can be read off without regard to the turn.
    struct Near {
        Vec3 localPoint;  // in the box's frame
        float radius;
        bool hits;
    };
    // Off an edge two axes contribute to the distance, off a corner three: a gap of 0.5 on two
    // axes is 0.5 * sqrt(2) = 0.707, a gap of 0.4 on three is 0.4 * sqrt(3) = 0.693.
    const float r2 = std::sqrt(2.0f), r3 = std::sqrt(3.0f);
    // Probes come in pairs around the true distance. At 1.5 the face is 0.5 away, so 0.52 hits and
    // 0.48 misses; at -1.3 it is 0.3 away, so 0.32 hits and 0.25 misses. Edges and corners get a
    // wider allowance of 0.05 because of the rounding.
    for (const Near& n : {Near{{1.5f, 0, 0}, 0.52f, true}, Near{{1.5f, 0, 0}, 0.48f, false},
                          Near{{0, -1.3f, 0}, 0.25f, false}, Near{{0, -1.3f, 0}, 0.32f, true},
                          Near{{1.5f, 1.5f, 0}, 0.5f * r2 + 0.05f, true}, Near{{1.5f, 1.5f, 0}, 0.5f * r2 - 0.05f, false},
                          Near{{1.4f, 1.4f, 1.4f}, 0.4f * r3 + 0.05f, true}, Near{{1.4f, 1.4f, 1.4f}, 0.2f, false}}) {
        // Rotate first, then add the centre; the other order would swing the centre about the
        // world's origin. The turn about y leaves heights alone: (0, -1.3, 0) lands at (1, 0.7,
        // 3).
        const Vec3 at = Vec3(1, 2, 3) + turn * n.localPoint;
        EXPECT_EQ(Physics::CheckSphere(at, n.radius), n.hits)
            << n.localPoint.x << ", " << n.localPoint.y << ", " << n.localPoint.z << " r " << n.radius;
    }
}

// The yaw turns the query box, while the cube it is tested against stays aligned with the axes.
struct BoxCase {
    const char* name;
    Vec3 otherPosition;
    float yaw;  // of the query box, degrees
    bool overlaps;
};

class OverlapBoxCase : public ::testing::TestWithParam<BoxCase> {};

// A unit cube at the given place against a query box of half extents (1, 1, 1) at the origin.
TEST_P(OverlapBoxCase, FindsOnlyWhatOverlaps) {
    const BoxCase& c = GetParam();
    testing::TestWorld world;
    Box("Other", c.otherPosition, {1, 1, 1});
    const Quat turn = Euler({0, c.yaw, 0});
    const std::vector<Collider*> found = Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, turn);
    EXPECT_EQ(!found.empty(), c.overlaps);
    // CheckBox must give the same yes or no as OverlapBox for the same box.
    EXPECT_EQ(Physics::CheckBox({0, 0, 0}, {1, 1, 1}, turn), c.overlaps);
}

// Unturned, the two touch when the centres are 1 + 0.5 = 1.5 apart, so 1.4 overlaps and 1.52 does
// not. For the turned query the cube's near face decides: 1.85 - 0.5 = 1.35 lies inside the
// corner's reach of 1.414, 2.0 - 0.5 = 1.5 lies beyond it.
INSTANTIATE_TEST_SUITE_P(Physics, OverlapBoxCase,
                         ::testing::Values(BoxCase{"Inside", {0, 0, 0}, 0, true},
                                           BoxCase{"FaceOverlap", {1.4f, 0, 0}, 0, true},
                                           BoxCase{"NearButApart", {1.6f, 0, 0}, 0, false},
                                           BoxCase{"JustApart", {1.52f, 0, 0}, 0, false},
                                           // Turned 45 degrees the query's corner reaches 1.414 along x.
                                           BoxCase{"CornerOfTurnedBoxReaches", {1.85f, 0, 0}, 45, true},
                                           BoxCase{"CornerOfTurnedBoxFallsShort", {2.0f, 0, 0}, 45, false},
                                           BoxCase{"DiagonalGapOfAxisBox", {1.6f, 0, 1.6f}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsQuery, OverlapSphereNearestFirstTiesInCreationOrderMasked) {
    testing::TestWorld world;
    GameObject& self = GameObject::Create("Self");
    self.SetLayer(kEnemy);
    self.AddComponent<SphereCollider>(0.5f);
    self.AddComponent<Rigidbody>().SetUseGravity(false);
    // Made before the two ties although it is further away, so a list in plain creation order
    // would put it second and fail.
    GameObject& far = GameObject::Create("Far");
    far.SetLayer(kEnemy);
    far.transform().SetPosition({3, 0, 0});
    far.AddComponent<SphereCollider>(0.5f);
    GameObject& tieA = GameObject::Create("TieA");
    tieA.SetLayer(kEnemy);
    tieA.transform().SetPosition({0, 0, 2});
    tieA.AddComponent<SphereCollider>(0.5f);
    GameObject& tieB = GameObject::Create("TieB");
    tieB.SetLayer(kEnemy);
    tieB.transform().SetPosition({0, 0, -2});
    tieB.AddComponent<SphereCollider>(0.5f);
    // Close enough to be found but on another layer; the next box is on the right layer, but its
    // near face at z = 4.75 is beyond the radius of 4.
    Box("OtherLayer", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, kWall);
    Box("OutOfReach", {0, 0, 5}, {0.5f, 0.5f, 0.5f}, kEnemy);

    const std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 4, LayerMask::Layer(kEnemy));
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Self", "TieA", "TieB", "Far"}));
    // Without a mask OtherLayer joins the four enemies, while OutOfReach stays out.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 4).size(), 5u);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 10}, 1));
}


// A sphere query looking on a layer that holds a few colliders tests those directly; one on a
// crowded layer goes through the broadphase. Both must answer alike, also after the world
// changed between queries.
struct FewCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table may not capture; they can still use
    // kWall and kEnemy, which live at namespace scope.
    void (*change)(GameObject& mover, GameObject& body);
    std::vector<std::string> expected;
};

class OverlapFewOrMany : public ::testing::TestWithParam<std::tuple<FewCase, bool>> {};

TEST_P(OverlapFewOrMany, SameAnswer) {
    const auto& [c, crowded] = GetParam();
    testing::TestWorld world;
    // A body of two colliders: its own sphere and a box on a child half a unit further out.
    GameObject& body = GameObject::Create("Body");
    body.SetLayer(kEnemy);
    body.transform().SetPosition({2, 0, 0});
    // The world is stepped before the queries, and with gravity on the body would begin to fall.
    body.AddComponent<Rigidbody>().SetUseGravity(false);
    body.AddComponent<SphereCollider>(0.25f);
    GameObject& arm = GameObject::CreateChild("Arm", body.transform());
    arm.SetLayer(kEnemy);
    // Puts the arm at world x = 2 - 1.5 = 0.5, nearer the query's centre than the body's own
    // sphere at x = 2.
    arm.transform().SetLocalPosition({-1.5f, 0, 0});
    arm.AddComponent<BoxCollider>(Vec3(0.5f));
    GameObject& mover = Box("Mover", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, kWall);
    Box("Near", {0, 0, -3}, {0.5f, 0.5f, 0.5f}, kEnemy);
    if (crowded) {
        // Twenty boxes from x = 40 to 78 fill the layer but lie far outside the radius of 4, so
        // both variants share one expected list.
        for (int i = 0; i < 20; ++i) Box("Away", {40.0f + 2 * static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f}, kEnemy);
    }
    world.Step();
    // The result is dropped on purpose: this query runs before the change, so anything kept from
    // it would show up as a stale answer in the second one.
    Physics::OverlapSphere({0, 0, 0}, 4, LayerMask::Layer(kEnemy));
    c.change(mover, body);
    std::vector<std::string> names;
    for (Collider* found : Physics::OverlapSphere({0, 0, 0}, 4, LayerMask::Layer(kEnemy))) {
        names.push_back(found->gameObject().name());
    }
    EXPECT_EQ(names, c.expected);
}

// Six changes, each run with and without the crowd, make twelve tests. A change of layer touches
// only the object itself, so Arm stays when Body leaves; deactivating Body takes the child Arm
// with it. The quarter turn swings Arm to 1.5 beside Body, 2.5 from the centre, and so behind it
// in the list.
INSTANTIATE_TEST_SUITE_P(
    PhysicsQuery, OverlapFewOrMany,
    ::testing::Combine(
        ::testing::Values(
            FewCase{"AsBuilt", [](GameObject&, GameObject&) {}, {"Arm", "Body", "Near"}},
            FewCase{"MovedOntoTheLayer", [](GameObject& m, GameObject&) { m.SetLayer(kEnemy); },
                    {"Arm", "Mover", "Body", "Near"}},
            FewCase{"MovedOntoTheLayerAfterItsColliderWasAskedToGo",
                    [](GameObject& m, GameObject&) {
                        // Destroy does not take effect at once: with no step before the query, the
                        // collider still counts and has to follow its object to the new layer.
                        Destroy(m.GetComponent<BoxCollider>());
                        m.SetLayer(kEnemy);
                    },
                    {"Arm", "Mover", "Body", "Near"}},
            FewCase{"BodyMovedAwayFromTheLayer", [](GameObject&, GameObject& b) { b.SetLayer(kWall); },
                    {"Arm", "Near"}},
            FewCase{"BodyTurned", [](GameObject&, GameObject& b) { b.transform().SetRotation(Euler({0, 90, 0})); },
                    {"Body", "Arm", "Near"}},
            FewCase{"BodyDeactivated", [](GameObject&, GameObject& b) { b.SetActive(false); }, {"Near"}}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Crowded" : "Few");
    });

}  // namespace
}  // namespace rezo
