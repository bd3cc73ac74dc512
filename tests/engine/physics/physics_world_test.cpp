// The physics world of a runtime: made on first use, gone with its runtime, stepping only with
// the fixed step, and the debug view's toggle and drawing.
#include "engine/physics/physics_world.h"

#include "engine/app/debug_view_key.h"
#include "engine/input/key.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/debug_lines.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

TEST(PhysicsWorld, OnePerRuntimeMadeOnFirstUseAndGoneWithIt) {
    {
        testing::TestWorld world;
        EXPECT_EQ(PhysicsWorld::Find(), nullptr);
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Dir3::forward));  // asking makes nothing
        EXPECT_EQ(PhysicsWorld::Find(), nullptr);
        GameObject::Create("Box").AddComponent<BoxCollider>();
        ASSERT_NE(PhysicsWorld::Find(), nullptr);
        Physics::SetGravity({0, -1, 0});
        EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1u);
    }
    testing::TestWorld next;
    EXPECT_EQ(PhysicsWorld::Find(), nullptr);
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
}

TEST(PhysicsWorld, StepsOnlyWithTheFixedStepAndNotAtTimeScaleZero) {
    testing::TestWorld world;
    GameObject& o = GameObject::Create("Ball");
    o.AddComponent<SphereCollider>();
    o.AddComponent<Rigidbody>();
    world.Step(1, 0.01f);  // less than one fixed step: nothing moves
    EXPECT_EQ(o.transform().position().y, 0.0f);
    world.Step(1, 0.01f);
    EXPECT_LT(o.transform().position().y, 0.0f);
    const float y = o.transform().position().y;
    Time::SetTimeScale(0);
    world.Step(10);
    EXPECT_EQ(o.transform().position().y, y);
    Time::SetTimeScale(1);
}

// Presses keys in the poll-input pass, like the window does, ahead of the physics world.
struct KeyFeed : FrameSystem {
    InputState* input = nullptr;
    bool f3 = false;
    void PollInput() override { input->SetKey(Key::F3, f3); }
};

TEST(PhysicsWorld, F3TogglesTheDebugViewOfCollidersAndNavigationMesh) {
    testing::TestWorld world;
    KeyFeed feed;
    feed.input = &world.input();
    world.runtime().AddSystem(&feed);
    DebugViewKey key;
    world.runtime().AddSystem(&key);
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vec3(10, 1, 10));
    GameObject::Create("Ball").AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
    ASSERT_TRUE(NavMesh::Build(world.scene(), LayerMask::Everything()));
    DebugLines::SetEnabled(false);
    DebugLines::Clear();
    feed.f3 = true;
    world.Step();
    EXPECT_TRUE(DebugLines::enabled());
    // A box is 12 edges, a sphere three circles; the mesh adds its outline in cyan.
    size_t green = 0, yellow = 0, cyan = 0;
    for (const DebugLine& l : DebugLines::lines()) {
        green += l.color == Color::green;
        yellow += l.color == Color::yellow;
        cyan += l.color == Color::cyan;
    }
    EXPECT_EQ(green, 12u);
    EXPECT_EQ(yellow, 48u);
    EXPECT_GE(cyan, 4u);
    world.Step();  // held: no new toggle
    EXPECT_TRUE(DebugLines::enabled());
    feed.f3 = false;
    world.Step();
    feed.f3 = true;
    world.Step();
    EXPECT_FALSE(DebugLines::enabled());
    DebugLines::Clear();
    world.runtime().RemoveSystem(&key);
    world.runtime().RemoveSystem(&feed);
}

}  // namespace
}  // namespace rezo
