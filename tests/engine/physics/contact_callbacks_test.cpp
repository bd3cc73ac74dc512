// Contact and trigger callbacks: once per touch, both sides, after deactivation and destruction,
// and the contact's normal and velocities.
#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rezo {
namespace {

// Records every contact callback as "<object>.<Callback>:<other object>".
class ContactLog : public Behaviour {
public:
    // Borrowed, and null when nothing should be written. Objects of one test share a single list,
    // so the order of entries can be compared across objects.
    std::vector<std::string>* log = nullptr;
    // Optional hooks, run after the callback has been recorded, so the entry is there even if the
    // hook destroys or deactivates an object.
    std::function<void(const Collision&)> onCollisionEnter;
    std::function<void(Collider&)> onTriggerEnter;
    // Copies of each Collision received on enter, kept so that a test can examine contacts after
    // stepping.
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override {
        Note("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        // Names the object that holds the collider, which for a compound body is the child and not
        // the object with the Rigidbody.
        Note("CollisionEnter", *c.collider);
        collisions.push_back(c);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }

private:
    void Note(const char* what, Collider& other) {
        if (log) log->push_back(gameObject().name() + "." + what + ":" + other.gameObject().name());
    }
};

// Counts whole entries, so "Ball" and "Ball2" are never mixed up.
size_t Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
}

struct Fixture {
    testing::TestWorld world;
    std::vector<std::string> log;

    // Has no Rigidbody, which is what makes it static. It logs too, so tests can check both sides
    // of a contact.
    GameObject& Static(const std::string& name, Vec3 position, Vec3 size, bool trigger) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>(size);
        box.SetIsTrigger(trigger);
        box.SetMaterial({0, 1});  // frictionless and lossless: balls bounce straight off
        o.AddComponent<ContactLog>().log = &log;
        return o;
    }
    // Without gravity the ball keeps a straight line at the given velocity until it hits
    // something, so contact times follow from distance and speed.
    GameObject& Ball(const std::string& name, Vec3 position, Vec3 velocity, float radius = 0.25f) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        o.AddComponent<SphereCollider>(radius).SetMaterial({0, 1});
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetVelocity(velocity);
        o.AddComponent<ContactLog>().log = &log;
        return o;
    }
};

// The three callback names are the middle part of the entries that ContactLog writes; the test
// adds the object names around them.
struct PassCase {
    const char* name;
    bool trigger;
    const char* enter;
    const char* stay;
    const char* exit;
};

class OncePerTouch : public ::testing::TestWithParam<PassCase> {};

// A ball rolls through a trigger volume (or bounces off a block): one enter and one exit on
// each side, stays in between.
TEST_P(OncePerTouch, EnterAndExitOnceOnBothSides) {
    const PassCase& c = GetParam();
    Fixture f;
    f.Static("Volume", {0, 0, 0}, {1, 1, 1}, c.trigger);
    // With radius 0.25 the ball touches the box's face at x = -0.5 when its centre is at -0.75,
    // after 0.25 s. Passing through, it would be at x = 5.5 after 1.5 s, so the run covers both
    // the enter and the exit.
    GameObject& ball = f.Ball("Ball", {-2, 0, 0}, {5, 0, 0});
    f.world.StepSeconds(1.5f);
    // Made into std::string because two plain character pointers can't be joined with +.
    const std::string enter = c.enter, stay = c.stay, exit = c.exit;
    EXPECT_EQ(Count(f.log, "Ball." + enter + ":Volume"), 1u);
    EXPECT_EQ(Count(f.log, "Volume." + enter + ":Ball"), 1u);
    EXPECT_EQ(Count(f.log, "Ball." + exit + ":Volume"), 1u);
    EXPECT_EQ(Count(f.log, "Volume." + exit + ":Ball"), 1u);
    if (c.trigger) {
        EXPECT_GE(Count(f.log, "Ball." + stay + ":Volume"), 3u);  // ~0.25 s inside at 50 steps/s
        EXPECT_GT(ball.transform().position().x, 2.0f);        // passed through
    } else {
        EXPECT_LT(ball.transform().position().x, -1.0f);  // bounced back (or stopped)
    }
    // The enter comes first, the exit last, for each side.
    const auto first = std::find(f.log.begin(), f.log.end(), "Ball." + enter + ":Volume");
    const auto last = std::find(f.log.begin(), f.log.end(), "Ball." + exit + ":Volume");
    // Both iterators point into the same log, so the smaller one is the earlier entry.
    EXPECT_LT(first, last);
}

INSTANTIATE_TEST_SUITE_P(Physics, OncePerTouch,
                         ::testing::Values(PassCase{"Trigger", true, "TriggerEnter", "TriggerStay", "TriggerExit"},
                                           PassCase{"Collision", false, "CollisionEnter", "CollisionStay",
                                                    "CollisionExit"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContactCallbacks, DisabledBehavioursStillHearContacts) {
    Fixture f;
    GameObject& volume = f.Static("Volume", {0, 0, 0}, {4, 4, 4}, true);
    volume.GetComponent<ContactLog>()->SetEnabled(false);  // may enable itself on a contact
    // The ball starts at rest in the middle of the volume, so the overlap exists from the first
    // step and needs no movement.
    f.Ball("Ball", {0, 0, 0}, {0, 0, 0});
    f.world.Step(1);
    EXPECT_EQ(Count(f.log, "Volume.TriggerEnter:Ball"), 1u);
}

TEST(ContactCallbacks, TwoStaticCollidersNeverReport) {
    Fixture f;
    f.Static("A", {0, 0, 0}, {1, 1, 1}, true);
    // The boxes overlap by 0.8 and one is a trigger, yet neither has a Rigidbody, so no pair may
    // be reported.
    f.Static("B", {0.2f, 0, 0}, {1, 1, 1}, false);
    f.world.Step(5);
    EXPECT_TRUE(f.log.empty());
}

TEST(ContactCallbacks, DeactivatedObjectGetsExitsThenNothingAndReturnsWithEnter) {
    Fixture f;
    f.Static("Volume", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& ball = f.Ball("Ball", {0, 0, 0}, {0, 0, 0});
    f.world.Step(2);
    EXPECT_EQ(Count(f.log, "Volume.TriggerEnter:Ball"), 1u);
    // Emptied between phases so that each check sees only what the latest change caused.
    f.log.clear();
    ball.SetActive(false);
    f.world.Step(3);
    // An exact match over three steps: one exit for the volume, none for the deactivated ball, and
    // no stay or enter afterwards.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Volume.TriggerExit:Ball"}));
    f.log.clear();
    ball.SetActive(true);
    // The ball has not moved, so the new enter must come from the reactivation alone.
    f.world.Step(1);
    EXPECT_EQ(Count(f.log, "Volume.TriggerEnter:Ball"), 1u);
    EXPECT_EQ(Count(f.log, "Ball.TriggerEnter:Volume"), 1u);
    f.log.clear();
    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    f.world.Step(3);
    // A disabled collider on an active object: both sides hear the exit.
    std::sort(f.log.begin(), f.log.end());
    // Sorted first because the order of the two sides is not part of the rule. Unlike the
    // deactivated object above, the ball is still active here and hears its own exit.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Ball.TriggerExit:Volume", "Volume.TriggerExit:Ball"}));
}

// A trigger's answer well inside it comes cheaper than at its surface: it must still be the
// same answer, step by step, as the body goes deep in, out, back to the surface and in again.
TEST(ContactCallbacks, TriggerOverlapDeepInsideAndAtTheSurface) {
    Fixture f;
    f.Static("Volume", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& ball = f.Ball("Ball", {0, 0, 0}, {0, 0, 0}, 0.5f);
    f.world.Step(5);
    EXPECT_EQ(Count(f.log, "Ball.TriggerEnter:Volume"), 1u);
    EXPECT_GE(Count(f.log, "Ball.TriggerStay:Volume"), 3u);
    struct Place {
        Vec3 at;
        bool touching;
    };
    // Just clear of the face at x = 2, just into it, deep inside, barely in, out past another
    // face, and back in.
    for (const Place& p : {Place{{2.6f, 0, 0}, false}, Place{{2.45f, 0, 0}, true}, Place{{0.3f, 0, 0}, true},
                           Place{{2.3f, 0, 0}, true}, Place{{0, 0, -2.55f}, false}, Place{{0, -1.5f, 0}, true}}) {
        ball.transform().SetPosition(p.at);
        f.log.clear();
        f.world.Step(1);
        const bool stays = Count(f.log, "Ball.TriggerStay:Volume") + Count(f.log, "Ball.TriggerEnter:Volume") > 0;
        EXPECT_EQ(stays, p.touching) << "ball at " << p.at.x << ", " << p.at.y << ", " << p.at.z;
        EXPECT_EQ(Count(f.log, "Ball.TriggerExit:Volume") > 0, !p.touching);
    }
}

// Static colliders that have sat still for many steps (which Bullet is spared from looking at)
// are met where they are once they move, are resized, turned into a trigger or removed.
TEST(ContactCallbacks, StaticCollidersThatSatStillAreMetWhereTheyAreNow) {
    Fixture f;
    GameObject& wall = f.Static("Wall", {6, 0, 0}, {1, 4, 4}, false);
    GameObject& volume = f.Static("Volume", {0, 8, 0}, {1, 1, 1}, true);
    GameObject& ball = f.Ball("Ball", {0, 0, 0}, {0, 0, 0});
    f.world.Step(10);
    EXPECT_TRUE(f.log.empty());

    volume.transform().SetPosition({0, 0.6f, 0});
    f.world.Step(2);
    EXPECT_EQ(Count(f.log, "Ball.TriggerEnter:Volume"), 1u);
    volume.GetComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});  // rebuilt, now clear of the ball
    f.world.Step(10);
    EXPECT_EQ(Count(f.log, "Ball.TriggerExit:Volume"), 1u);

    wall.transform().SetPosition({1.5f, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-1, 1.5f, 0}, Dir3::right, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &wall);
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-3f);
    ball.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    f.world.StepSeconds(0.5f);
    EXPECT_EQ(Count(f.log, "Ball.CollisionEnter:Wall"), 1u);
    EXPECT_LT(ball.transform().position().x, 1.0f);  // bounced back off the wall's new place

    // Removed while touched: the other side hears the exit, and the world steps on.
    f.log.clear();
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    ball.transform().SetPosition({0, 0, 0});
    wall.GetComponent<BoxCollider>()->SetIsTrigger(true);
    wall.transform().SetPosition({0, 0, 0});
    f.world.Step(10);
    EXPECT_EQ(Count(f.log, "Ball.TriggerEnter:Wall"), 1u);
    Destroy(&wall);
    Destroy(&volume);
    f.world.Step(10);
    EXPECT_EQ(Count(f.log, "Ball.TriggerExit:Wall"), 1u);
    EXPECT_FALSE(Physics::Raycast({-1, 1.5f, 0}, Dir3::right));
}

// A ball that turns its own collider off when it strikes (as a bullet ends on impact): the block
// still hears the strike, then the exit, whichever of the two was made first.
class EndsOnImpact : public ::testing::TestWithParam<bool> {};

TEST_P(EndsOnImpact, TheOtherSideStillHearsTheContact) {
    const bool blockFirst = GetParam();
    Fixture f;
    GameObject* block = blockFirst ? &f.Static("Block", {0, 0, 0}, {1, 4, 4}, false) : nullptr;
    GameObject& ball = f.Ball("Ball", {-1.5f, 0, 0}, {10, 0, 0});
    if (!blockFirst) block = &f.Static("Block", {0, 0, 0}, {1, 4, 4}, false);
    ball.GetComponent<ContactLog>()->onCollisionEnter = [&](const Collision&) {
        ball.GetComponent<SphereCollider>()->SetEnabled(false);
    };
    f.world.StepSeconds(0.5f);
    EXPECT_EQ(Count(f.log, "Ball.CollisionEnter:Block"), 1u);
    EXPECT_EQ(Count(f.log, "Block.CollisionEnter:Ball"), 1u);
    EXPECT_EQ(Count(f.log, "Block.CollisionExit:Ball"), 1u);
    const auto enter = std::find(f.log.begin(), f.log.end(), "Block.CollisionEnter:Ball");
    const auto exit = std::find(f.log.begin(), f.log.end(), "Block.CollisionExit:Ball");
    EXPECT_LT(enter, exit);
    (void)block;
}

INSTANTIATE_TEST_SUITE_P(Physics, EndsOnImpact, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "BlockMadeFirst" : "BallMadeFirst"); });

TEST(ContactCallbacks, DestroyingInsideACallbackIsSafe) {
    Fixture f;
    GameObject& wall = f.Static("Wall", {0, 0, 0}, {1, 4, 4}, false);
    GameObject& ball = f.Ball("Ball", {-1.5f, 0, 0}, {10, 0, 0});
    // Level with the first ball in x and equally fast, so both have the same 0.75 units to cover
    // and reach the 4 high wall together. One can then be switched off while its own contact is
    // due.
    GameObject& ball2 = f.Ball("Ball2", {-1.5f, 1.2f, 0}, {10, 0, 0});
    // Taken before the ball is destroyed; it turns false once the object is gone, whereas the
    // plain reference must not be used by then.
    Ref<GameObject> ballRef(ball);
    // The wall destroys whatever hits it, and deactivates the second ball too.
    wall.GetComponent<ContactLog>()->onCollisionEnter = [&](const Collision& c) {
        Destroy(c.gameObject);
        // Compares addresses only, so nothing of the object passed to Destroy is read here.
        if (c.gameObject == &ball) ball2.SetActive(false);
    };
    f.world.Step(3);
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(Count(f.log, "Wall.CollisionEnter:Ball"), 1u);
    EXPECT_EQ(Count(f.log, "Wall.CollisionExit:Ball"), 1u);  // sent as the ball went
    // The deactivated ball never reported its own contact after it went out.
    EXPECT_EQ(Count(f.log, "Ball2.CollisionStay:Wall"), 0u);
    f.log.clear();
    f.world.Step(5);
    EXPECT_TRUE(f.log.empty());
    // The ray ends at x = -1.6, short of the wall's face at x = -0.5, so the wall itself can't
    // produce a hit.
    EXPECT_FALSE(Physics::Raycast({-3, 0, 0}, Dir3::right, 1.4f));  // nothing left where the ball was
}

TEST(ContactCallbacks, CallbacksReachTheBodysObjectFromAChildCollider) {
    Fixture f;
    f.Static("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    GameObject& root = GameObject::Create("Root");
    root.transform().SetPosition({0, 1, 0});
    // The root has the body and the log but no collider; its only shape is the child's box.
    root.AddComponent<Rigidbody>();
    root.AddComponent<ContactLog>().log = &f.log;
    GameObject& foot = GameObject::CreateChild("Foot", root.transform());
    foot.transform().SetLocalPosition({0, -0.5f, 0});
    foot.AddComponent<BoxCollider>(Vec3(0.5f));
    f.world.StepSeconds(1);
    EXPECT_EQ(Count(f.log, "Root.CollisionEnter:Floor"), 1u);
    // The two sides differ: the callback arrives at the body's object, but the collider it names
    // to the floor belongs to the child.
    EXPECT_EQ(Count(f.log, "Floor.CollisionEnter:Foot"), 1u);
    // At rest on the floor: the foot's bottom at y = 0.
    EXPECT_NEAR(root.transform().position().y, 0.75f, 0.05f);
}

TEST(ContactCallbacks, SphereStrikingAWallAt45Degrees) {
    Fixture f;
    // A wall whose face looks along -x, at x = 0.
    GameObject& wall = f.Static("Wall", {0.5f, 0, 0}, {1, 10, 10}, false);
    // The centre meets the wall at x = -0.25 after 0.1875 s, having moved 0.75 along z, well
    // inside the wall's 10 units. The remaining time lets the ball leave again without a second
    // hit.
    GameObject& ball = f.Ball("Ball", {-1, 0, 0}, {4, 0, 4});
    f.world.StepSeconds(0.6f);
    const std::vector<Collision>& hits = ball.GetComponent<ContactLog>()->collisions;
    // Stops the test here if there was no hit, because the next line indexes the list.
    ASSERT_EQ(hits.size(), 1u);
    const Collision& c = hits[0];
    EXPECT_EQ(c.gameObject, &wall);
    ASSERT_GE(c.contactCount(), 1);
    // Seen from the ball, the normal points out of the wall towards the ball, against its x
    // movement.
    EXPECT_NEAR(c.GetContact(0).normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(c.GetContact(0).normal.z, 0.0f, 1e-3f);
    EXPECT_NEAR(c.GetContact(0).point.x, 0.0f, 0.05f);
    // The wall stands still, so this is the ball's velocity from before the bounce, although the
    // callback may be handled once the bounce is solved.
    EXPECT_NEAR(c.relativeVelocity.x, 4.0f, 1e-3f);
    EXPECT_NEAR(c.relativeVelocity.z, 4.0f, 1e-3f);
    // The wall sees the same contact from its side.
    const Collision& w = wall.GetComponent<ContactLog>()->collisions.at(0);
    EXPECT_NEAR(w.GetContact(0).normal.x, 1.0f, 1e-3f);
    // A lossless bounce leaves at 45 degrees the other way.
    const Vec3 v = ball.GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, -4.0f, 0.05f);
    EXPECT_NEAR(v.z, 4.0f, 0.05f);
    // Reflecting (4, 0, 4) about (-1, 0, 0) gives (-4, 0, 4). This only matches the velocity after
    // the bounce if relativeVelocity is the incoming one and the normal is unit length.
    const Vec3 reflected = glm::reflect(c.relativeVelocity, c.GetContact(0).normal);
    EXPECT_NEAR(reflected.x, v.x, 0.05f);
    EXPECT_NEAR(reflected.z, v.z, 0.05f);
}

TEST(ContactCallbacks, ObjectCreatedInACallbackJoinsTheWorld) {
    Fixture f;
    GameObject& volume = f.Static("Volume", {0, 0, 0}, {2, 2, 2}, true);
    f.Ball("Ball", {0, 0, 0}, {0, 0, 0});
    int made = 0;
    volume.GetComponent<ContactLog>()->onTriggerEnter = [&](Collider&) {
        // Still counts every call, so the check on made below catches a repeated enter, but spawns
        // at most one object.
        if (made++ > 0) return;
        GameObject& o = GameObject::Create("Spawned");
        // Outside the volume, which ends at z = 1, so the new box doesn't set off the same
        // trigger.
        o.transform().SetPosition({0, 0, 5});
        o.AddComponent<BoxCollider>();
    };
    f.world.Step(2);
    EXPECT_EQ(made, 1);
    // Starts beyond the volume and reaches z = 6, so only the spawned box can be hit.
    EXPECT_TRUE(Physics::Raycast({0, 0, 3}, Dir3::forward, 3));
}

}  // namespace
}  // namespace rezo
