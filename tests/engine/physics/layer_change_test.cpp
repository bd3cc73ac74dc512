// Moving an object to another layer: contacts, triggers and the character controller follow the
// collision matrix of the new layer from the next step, for whole bodies and for single colliders
// of a body made of several.
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rezo {
namespace {

// Changes the layer of objects that already touch or overlap and checks that the physics follows
// the new layer's collision rules. Scene supplies blocks without a body, balls with one, and the
// layer numbers in Layers; a TouchLog on one of the objects records enters and exits by the other
// object's name. The tests first step the world to establish the starting state, then call
// SetLayer and step again, because callbacks and movement show up only in the steps that follow.
// Position shows whether a contact still holds, and the log shows whether its end or start was
// reported.
class TouchLog : public Behaviour {
public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& c) override { log.push_back("TriggerEnter:" + c.gameObject().name()); }
    void OnTriggerExit(Collider& c) override { log.push_back("TriggerExit:" + c.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter:" + c.gameObject->name());
    }
    void OnCollisionExit(const Collision& c) override {
        log.push_back("CollisionExit:" + c.gameObject->name());
    }
};

// Two layers that ignore each other in the game's matrix, and one that touches both.
struct Layers {
    // Names are turned into layer numbers once per scene; SetLayer takes the number.
    int bullet = LayerMask::NameToLayer("PlayerBullet");
    int player = LayerMask::NameToLayer("Player");
    int open = LayerMask::NameToLayer("Default");
    int sensor = LayerMask::NameToLayer("Sensor");  // ignored by bullets only
};

struct Scene {
    testing::TestWorld world;
    Layers layers;

    GameObject& Block(const std::string& name, Vec3 at, Vec3 size, int layer, bool trigger = false) {
        GameObject& o = GameObject::Create(name);
        // Set before the collider is added, so the collider starts out under this layer's rules.
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>(size).SetIsTrigger(trigger);
        return o;
    }
    // Turn gravity off when the ball has to stay where it is put, so that only a layer change can
    // start or end an overlap.
    GameObject& Ball(const std::string& name, Vec3 at, int layer, bool gravity = true) {
        GameObject& o = GameObject::Create(name);
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>(0.25f);
        o.AddComponent<Rigidbody>().SetUseGravity(gravity);
        return o;
    }
};

TEST(LayerChange, AFloorMovedToAnIgnoredLayerLetsItsBallFallThrough) {
    Scene s;
    GameObject& floor = s.Block("Floor", {0, -0.5f, 0}, {4, 1, 4}, s.layers.open);
    // Centre at 0.25 with radius 0.25: the ball starts exactly on the floor's top.
    GameObject& ball = s.Ball("Ball", {0, 0.25f, 0}, s.layers.bullet);
    // Added before the first step, so the first enter isn't missed. The reference stays good while
    // the component lives.
    auto& log = ball.AddComponent<TouchLog>().log;
    s.world.StepSeconds(0.5f);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.05f);
    EXPECT_EQ(log, std::vector<std::string>{"CollisionEnter:Floor"});

    // Only the floor changes. The ball is left alone, so its existing contact has to be dropped
    // because of the other side's layer.
    floor.SetLayer(s.layers.player);
    s.world.StepSeconds(0.5f);
    EXPECT_LT(ball.transform().position().y, -0.5f) << "the floor no longer holds it";
    EXPECT_EQ(log.back(), "CollisionExit:Floor");
}

TEST(LayerChange, ABallMovedOntoACollidingLayerLandsOnTheFloor) {
    Scene s;
    s.Block("Floor", {0, -0.5f, 0}, {4, 1, 4}, s.layers.player);
    GameObject& ball = s.Ball("Ball", {0, 0.25f, 0}, s.layers.bullet);
    s.world.StepSeconds(0.2f);
    EXPECT_LT(ball.transform().position().y, 0.2f) << "falls into the floor it ignores";
    // Lifted clear and stopped before the layer changes; otherwise the ball would begin to collide
    // while sunk in the floor and still falling.
    ball.transform().SetPosition({0, 2, 0});
    ball.GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
    ball.SetLayer(s.layers.open);
    s.world.StepSeconds(1.5f);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.05f);
}

TEST(LayerChange, ATriggerMovedToAnIgnoredLayerSaysExitAndStopsReporting) {
    Scene s;
    GameObject& zone = s.Block("Zone", {0, 0, 0}, {2, 2, 2}, s.layers.open, true);
    // The log is on the zone, so the entries tell what the trigger hears about the ball.
    auto& log = zone.AddComponent<TouchLog>().log;
    s.Ball("Ball", {0, 0, 0}, s.layers.bullet, false);
    s.world.Step(2);
    EXPECT_EQ(log, std::vector<std::string>{"TriggerEnter:Ball"});

    zone.SetLayer(s.layers.player);
    s.world.Step(3);
    // The full list shows a single exit and no further entries in the three steps after the
    // change.
    EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    zone.SetLayer(s.layers.open);
    s.world.Step(2);
    EXPECT_EQ(log.back(), "TriggerEnter:Ball") << "and back on a touching layer it meets the ball again";
}

TEST(LayerChange, TheControllerFollowsItsNewLayerForWallsAndTriggers) {
    Scene s;
    s.Block("Floor", {0, -0.5f, 0}, {20, 1, 20}, s.layers.open);
    s.Block("Wall", {2, 1, 0}, {0.5f, 2, 4}, s.layers.player);
    // Spans x from -1 to 1, so the walker at the origin is inside from the start.
    GameObject& zone = s.Block("Zone", {0, 1, 0}, {2, 2, 2}, s.layers.sensor, true);
    auto& log = zone.AddComponent<TouchLog>().log;
    GameObject& walker = GameObject::Create("Walker");
    walker.SetLayer(s.layers.open);
    auto& cc = walker.AddComponent<CharacterController>(0.4f, 2.0f, Vec3(0, 1, 0));
    s.world.Step(2);
    EXPECT_EQ(log, std::vector<std::string>{"TriggerEnter:Walker"});
    // 20 moves of 0.2 would cover 4 units. The wall's face is at x = 1.75, so with radius 0.4 the
    // walker should stop near 1.35.
    for (int i = 0; i < 20; ++i) cc.Move({0.2f, 0, 0});
    EXPECT_LT(walker.transform().position().x, 1.6f) << "the wall stops it";

    // Back in the middle of the zone, with steps to settle, so that the exit checked next comes
    // from the layer change and not from walking out.
    walker.transform().SetPosition({0, 0, 0});
    s.world.Step(2);
    walker.SetLayer(s.layers.bullet);
    s.world.Step(2);
    EXPECT_EQ(log.back(), "TriggerExit:Walker") << "a bullet's layer ignores sensors";
    for (int i = 0; i < 20; ++i) cc.Move({0.2f, 0, 0});
    // Beyond the wall's far face at x = 2.25, and close to the full 4 units.
    EXPECT_GT(walker.transform().position().x, 3.5f) << "and passes through the player's wall";
}

TEST(LayerChange, OneColliderOfABodyMovedToAnIgnoredLayerStopsTouching) {
    Scene s;
    s.Block("Floor", {0, -0.5f, 0}, {20, 1, 20}, s.layers.player);
    // A body whose own collider ignores the floor and whose child's collider touches it.
    GameObject& body = s.Ball("Body", {0, 0.75f, 0}, s.layers.bullet);
    GameObject& foot = GameObject::CreateChild("Foot", body.transform());
    foot.SetLayer(s.layers.open);
    // Puts the foot's bottom 0.75 below the body's centre, which is the height the body starts at,
    // so it stands from the beginning.
    foot.transform().SetLocalPosition({0, -0.5f, 0});
    foot.AddComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.5f));
    s.world.StepSeconds(0.5f);
    EXPECT_NEAR(body.transform().position().y, 0.75f, 0.05f) << "it stands on its foot";

    // The body's own layer stays as it was, so the change has to reach a single collider within a
    // compound body.
    foot.SetLayer(s.layers.bullet);
    s.world.StepSeconds(0.5f);
    EXPECT_LT(body.transform().position().y, 0.0f) << "neither collider touches the floor now";
}

}  // namespace
}  // namespace rezo
