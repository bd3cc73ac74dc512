// Bodies: force modes, gravity, constraints, kinematic moves and the write-back to transforms.
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rezo {
namespace {

// Checks how a Rigidbody turns forces, settings and moves into motion, and how that motion and the
// Transform keep each other up to date. Tests build a collider and a body, act on the body or on
// its transform, step the world, then read the velocity, the transform or a Physics query. Control
// runs both ways: the step writes poses to the transforms, while a transform set by hand places
// the body. Most expected values follow from a step of 0.02 s, so a different step length would
// change the numbers in the tables and loops.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    Vec3 expected;  // velocity after one physics step of 0.02 s, for (10, 0, 0)
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, VelocityAfterOneStep) {
    const ForceCase& c = GetParam();
    testing::TestWorld world;
    GameObject& o = GameObject::Create("Body");
    o.AddComponent<SphereCollider>(0.5f);
    RigidbodyDef def;
    def.mass = c.mass;
    def.useGravity = false;
    auto& rb = o.AddComponent<Rigidbody>(def);
    world.Step(0, 0);
    // The force is given before the step, which has to apply it; the impulse test below shows that
    // an impulse changes the velocity straight away.
    rb.AddForce({10, 0, 0}, c.mode);
    world.runtime().Step(0.02f);
    EXPECT_NEAR(rb.velocity().x, c.expected.x, 1e-3f);
    // The position moves with the velocity as it is after the force, not before: VelocityChange
    // gives 10 * 0.02 = 0.2 within the same step.
    EXPECT_NEAR(o.transform().position().x, c.expected.x * 0.02f, 1e-3f);
}

// With mass 2 and a step of 0.02 the four modes separate: Force 10 / 2 * 0.02 = 0.1, Acceleration
// 10 * 0.02 = 0.2, Impulse 10 / 2 = 5, VelocityChange 10. Only Force and Impulse divide by the
// mass, and only Force and Acceleration multiply by the step.
INSTANTIATE_TEST_SUITE_P(Physics, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 2, {0.1f, 0, 0}},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 2, {0.2f, 0, 0}},
                                           ForceCase{"Impulse", ForceMode::Impulse, 2, {5, 0, 0}},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 2, {10, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, ImpulseIsVisibleAtOnceAndGravityIsSettable) {
    testing::TestWorld world;
    GameObject& o = GameObject::Create("Body");
    o.AddComponent<SphereCollider>(0.5f);
    auto& rb = o.AddComponent<Rigidbody>();
    rb.AddForce({0, 0, 3}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().z, 3.0f, 1e-6f);  // a body of mass 1 starts with exactly that velocity
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    world.runtime().Step(0.02f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 1e-4f);
    // Gravity belongs to the physics world and goes with the runtime, so it need not be put back
    // for the next test.
    Physics::SetGravity({0, -1, 0});
    world.runtime().Step(0.02f);
    // The first step's -0.1962 stays and the new gravity adds -1 * 0.02, giving -0.2162.
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f - 0.02f, 1e-4f);
    rb.SetUseGravity(false);
    // Turning gravity off stops further acceleration but keeps the speed already gained.
    const float vy = rb.velocity().y;
    world.runtime().Step(0.02f);
    EXPECT_NEAR(rb.velocity().y, vy, 1e-5f);
}

TEST(Rigidbody, DragSlowsByOneOverOnePlusDragTimesStep) {
    testing::TestWorld world;
    GameObject& o = GameObject::Create("Body");
    o.AddComponent<SphereCollider>(0.5f);
    RigidbodyDef def;
    def.useGravity = false;
    def.drag = 1;
    auto& rb = o.AddComponent<Rigidbody>(def);
    rb.SetVelocity({10, 0, 0});
    for (int i = 0; i < 50; ++i) world.runtime().Step(0.02f);
    // Each step divides the speed by 1 + 1 * 0.02, so after 50 steps 10 has become about 3.715.
    // Exponential decay would give 3.679, which the tolerance of 0.02 tells apart.
    EXPECT_NEAR(rb.velocity().x, 10 * std::pow(1 / 1.02f, 50.0f), 0.02f);
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
    testing::TestWorld world;
    GameObject& o = GameObject::Create("Body");
    o.AddComponent<BoxCollider>();
    auto& rb = o.AddComponent<Rigidbody>();
    // The flags combine: y is held and all turning is stopped, while x and z stay free.
    rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb.SetVelocity({1, 5, 0});
    rb.SetAngularVelocity({90, 90, 90});
    world.StepSeconds(0.5f);
    EXPECT_NEAR(o.transform().position().y, 0.0f, 1e-5f);  // neither the velocity nor gravity lift it
    // A speed of 1 over 0.5 s covers about 0.5; the bound leaves room for losses on the way.
    EXPECT_GT(o.transform().position().x, 0.4f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(glm::abs(glm::dot(o.transform().rotation(), kIdentity)), 1.0f, 1e-5f);
    rb.SetConstraints(RigidbodyConstraints::None);
    world.StepSeconds(0.2f);
    // From rest, 0.2 s of falling gives about -0.2. The upward speed of 5 set while y was frozen
    // must not return, or the body would rise by about 0.8 instead.
    EXPECT_LT(o.transform().position().y, -0.1f);
}

TEST(Rigidbody, KinematicFollowsItsTransformAndPushesDynamicBodies) {
    testing::TestWorld world;
    GameObject& pusher = GameObject::Create("Pusher");
    pusher.AddComponent<BoxCollider>(Vec3(1, 1, 1));
    RigidbodyDef def;
    def.isKinematic = true;
    auto& rb = pusher.AddComponent<Rigidbody>(def);
    GameObject& box = GameObject::Create("Box");
    // Both boxes are 1 wide, so this leaves a gap of 0.2 that the pusher closes before it makes
    // contact.
    box.transform().SetPosition({1.2f, 0, 0});
    box.AddComponent<BoxCollider>(Vec3(1, 1, 1));
    RigidbodyDef free;
    free.useGravity = false;
    box.AddComponent<Rigidbody>(free);
    for (int i = 0; i < 25; ++i) {
        // The target is an absolute position, reached by the step that follows; 25 targets 0.05
        // apart end at 1.25.
        rb.MovePosition({0.05f * (i + 1), 0, 0});
        world.runtime().Step(0.02f);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.25f, 1e-4f);  // gravity leaves it alone
    EXPECT_NEAR(pusher.transform().position().y, 0.0f, 1e-5f);
    // The pusher's front face ends at 1.75, which puts a box resting against it at 2.25; the bound
    // allows for a little overlap.
    EXPECT_GT(box.transform().position().x, 2.1f);  // pushed ahead of it
    // Moving the transform of a dynamic body places it there, velocity kept.
    box.GetComponent<Rigidbody>()->SetVelocity({0, 0, 1});
    // Placed by the transform instead of by forces: the step must start from x = 10 and not write
    // the old pose back, while the velocity of 1 still carries the box 0.02 along z.
    box.transform().SetPosition({10, 0, 0});
    world.runtime().Step(0.02f);
    EXPECT_NEAR(box.transform().position().x, 10.0f, 0.1f);
    EXPECT_NEAR(box.transform().position().z, 0.02f, 1e-3f);
}

// Nothing else in the world moves, and a query has just brought Bullet up to date: a body sent
// by MovePosition or MoveRotation still goes there with the next step.
TEST(Rigidbody, MovesSentWhileNothingElseMovesAreNotPassedOver) {
    testing::TestWorld world;
    GameObject& lift = GameObject::Create("Lift");
    lift.AddComponent<BoxCollider>(Vec3(1, 1, 1));
    RigidbodyDef def;
    def.isKinematic = true;
    auto& rb = lift.AddComponent<Rigidbody>(def);
    world.Step(2);
    // Stands between the idle steps and the move on purpose: after it there is nothing left to
    // bring up to date except what MovePosition sends.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));
    rb.MovePosition({0, 2, 0});
    world.runtime().Step(0.02f);
    EXPECT_NEAR(lift.transform().position().y, 2.0f, 1e-4f);
    EXPECT_TRUE(Physics::CheckSphere({0, 2, 0}, 0.1f));
    // The old place is asked about as well, since a collider left behind would not show in the
    // transform.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
    rb.MoveRotation(Euler({0, 30, 0}));
    world.runtime().Step(0.02f);
    EXPECT_NEAR(lift.transform().eulerAngles().y, 30.0f, 1e-3f);
}

// A query finds bodies where their transforms, or their parents', put them since the last look,
// also when other bodies left the world in between.
TEST(Rigidbody, BodiesMovedByTheirTransformsAreMetWhereTheyAreNow) {
    testing::TestWorld world;
    RigidbodyDef def;
    def.isKinematic = true;
    // The return type has to be spelled out, or the lambda would return GameObject by value. The
    // parent is set before the position, so the position given is a place in the world for
    // children too.
    auto body = [&](const char* name, Vec3 at, Transform* parent) -> GameObject& {
        GameObject& o = GameObject::Create(name);
        if (parent) o.transform().SetParent(parent);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>(Vec3(1, 1, 1));
        o.AddComponent<Rigidbody>(def);
        return o;
    };
    GameObject& carrier = GameObject::Create("Carrier");
    GameObject& a = body("A", {0, 0, 0}, nullptr);
    GameObject& gone = body("Gone", {5, 0, 0}, nullptr);
    GameObject& b = body("B", {0, 0, 5}, &carrier.transform());
    world.Step(2);
    a.transform().SetPosition({10, 0, 0});
    // Moved and then destroyed before a query could see it, so a move is still pending for a body
    // that leaves; x = 20 must stay empty afterwards.
    gone.transform().SetPosition({20, 0, 0});
    Destroy(&gone);
    world.runtime().Step(0.0f);  // the sweep, no physics step
    // Only the parent moves: B's own transform is not touched, yet its box has to be found at (0,
    // 3, 5).
    carrier.transform().SetPosition({0, 3, 0});
    EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({0, 3, 5}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 5}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({20, 0, 0}, 0.1f));
    // Local to the carrier, which is at height 3 by now, so the box ends up at (0, 3, -5).
    b.transform().SetLocalPosition({0, 0, -5});
    EXPECT_TRUE(Physics::CheckSphere({0, 3, -5}, 0.1f));
}

TEST(Rigidbody, TorqueAndMoveRotationTurnTheObject) {
    testing::TestWorld world;
    GameObject& spinner = GameObject::Create("Spinner");
    spinner.AddComponent<BoxCollider>();
    RigidbodyDef def;
    def.useGravity = false;
    // Without angular drag the spin keeps its speed, so 50 steps of 0.02 s at 90 degrees per
    // second make a quarter turn.
    def.angularDrag = 0;
    auto& rb = spinner.AddComponent<Rigidbody>(def);
    rb.AddTorque({0, 90, 0}, ForceMode::VelocityChange);  // degrees per second
    EXPECT_NEAR(rb.angularVelocity().y, 90.0f, 1e-3f);
    for (int i = 0; i < 50; ++i) world.runtime().Step(0.02f);
    EXPECT_NEAR(spinner.transform().eulerAngles().y, 90.0f, 0.5f);

    GameObject& door = GameObject::Create("Door");
    door.AddComponent<BoxCollider>();
    RigidbodyDef kinematic;
    kinematic.isKinematic = true;
    auto& hinge = door.AddComponent<Rigidbody>(kinematic);
    // A kinematic body takes the whole turn in a single step, however large it is.
    hinge.MoveRotation(Euler({0, 45, 0}));
    world.runtime().Step(0.02f);
    EXPECT_NEAR(door.transform().eulerAngles().y, 45.0f, 1e-3f);
}

TEST(Rigidbody, ScaledAndRotatedObjectsCollideWithTheirWorldShape) {
    testing::TestWorld world;
    GameObject& floor = GameObject::Create("Floor");
    // The floor reaches 5 out from its centre along x and z, far enough to lie under the ball at
    // (4, 4), and its top is at y = 0.
    floor.transform().SetLocalScale({10, 1, 10});
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>();
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({4, 2, 4});  // over the scaled floor only
    ball.transform().SetLocalScale({2, 2, 2});
    ball.AddComponent<SphereCollider>(0.5f);  // radius 1 in the world
    ball.AddComponent<Rigidbody>();
    // Falling the 1 unit to rest takes about 0.45 s; the remainder lets the ball settle.
    world.StepSeconds(2);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
}

TEST(Rigidbody, ResizingAddingAndRemovingABodysCollidersReshapesIt) {
    testing::TestWorld world;
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vec3(20, 1, 20));
    GameObject& o = GameObject::Create("Body");
    o.transform().SetPosition({0, 0.5f, 0});
    auto& sphere = o.AddComponent<SphereCollider>(0.5f);
    o.AddComponent<Rigidbody>();
    world.StepSeconds(0.5f);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.03f);
    // The ball rests with its centre at 0.5, so a radius of 1 sinks it half a unit into the floor,
    // and the contact has to push it up to 1.
    sphere.SetRadius(1);  // as a bullet takes its type's size
    world.StepSeconds(0.5f);
    EXPECT_NEAR(o.transform().position().y, 1.0f, 0.03f);
    // A second collider below it makes a compound that stands taller.
    GameObject& leg = GameObject::CreateChild("Leg", o.transform());
    // The leg is 1 tall, so its foot is 1.5 + 0.5 = 2 below the body's centre. That is lower than
    // the sphere's 1, hence the expected rest height of 2.
    leg.transform().SetLocalPosition({0, -1.5f, 0});
    leg.AddComponent<BoxCollider>(Vec3(0.5f, 1, 0.5f));
    o.transform().SetPosition({0, 3, 0});  // lifted clear, then it falls onto the leg
    world.StepSeconds(1.5f);
    EXPECT_NEAR(o.transform().position().y, 2.0f, 0.1f);
    // Both colliders go, but the Rigidbody stays: without a shape it keeps falling, now through
    // the floor.
    Destroy(leg.GetComponent<BoxCollider>());
    Destroy(&sphere);
    world.StepSeconds(1.0f);
    EXPECT_LT(o.transform().position().y, 0.0f);  // nothing left to stand on the floor with
    // Empty space is expected where the sphere and the leg met while the body stood at height 2;
    // the floor's top at 0 is out of this probe's reach.
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.1f));
}

TEST(Rigidbody, DeactivatingLeavesTheWorldAndReactivatingComesBack) {
    testing::TestWorld world;
    GameObject& o = GameObject::Create("Body");
    o.AddComponent<SphereCollider>(0.5f);
    // The reference is used again after the object was switched off and on, so deactivating must
    // keep the component.
    auto& rb = o.AddComponent<Rigidbody>();
    world.StepSeconds(0.2f);
    const float y = o.transform().position().y;
    o.SetActive(false);
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(o.transform().position().y, y);
    // Asked at the object's own position, so a collider left in the world would be found.
    EXPECT_FALSE(Physics::CheckSphere(o.transform().position(), 0.1f));
    o.SetActive(true);
    // Starts the second fall from rest, whatever speed the first one had reached; 0.2 s then gives
    // a drop of about 0.2, well past the 0.1 asked for.
    rb.SetVelocity({0, 0, 0});
    world.StepSeconds(0.2f);
    EXPECT_LT(o.transform().position().y, y - 0.1f);
}

}  // namespace
}  // namespace rezo
