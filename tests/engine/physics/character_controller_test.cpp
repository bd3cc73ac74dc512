// The character controller: sliding along walls, standing on floors, steps, slopes, triggers.
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/math/vector_math.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// Drives a CharacterController through a small world and checks where it ends up, which collision
// flags it reports and which callbacks its object receives. Room lays a floor and puts a player at
// the origin with the controller and a HitLog on the same object. The tests add blocks or a
// trigger, move the player through Walk or direct Move calls, then read back the position, the
// flags and the logged names. Callbacks arrive while the world steps or the controller moves, so
// the logs are read only after the movement is done.
class HitLog : public Behaviour {
public:
    std::vector<std::string> hits, triggers;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit.gameObject->name()); }
    void OnTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject().name()); }
};

struct Room {
    // Declared first so that the world exists before the constructor body creates objects in it.
    testing::TestWorld world;
    GameObject* player = nullptr;
    CharacterController* cc = nullptr;

    Room() {
        Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
        player = &GameObject::Create("Player");
        // Capsule 2 high with its bottom at the object's origin.
        cc = &player->AddComponent<CharacterController>(0.5f, 2.0f, Vec3(0, 1, 0));
        player->AddComponent<HitLog>();
    }
    // The position is the centre of the box: the floor at y = -0.5 with height 1 has its top at y
    // = 0, the height the player stands at.
    GameObject& Block(const std::string& name, Vec3 position, Vec3 size, Quat rotation = kIdentity) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPositionAndRotation(position, rotation);
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    // Walks like the player does: sideways, then the fall, every frame.
    void Walk(Vec3 perSecond, float seconds) {
        // Truncates to whole frames of 1/30 s: 1.0 s gives 30 frames and 0.8 s gives 24.
        const int frames = static_cast<int>(seconds * 30);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            cc->Move(perSecond / 30.0f);
            // A constant drop of 9.81 / 900 * 5, about 0.055 units a frame, with no build-up of
            // speed. It comes last, so flags read after Walk follow a downward move.
            cc->Move(Vec3(0, -9.81f / 30.0f / 30.0f, 0) * 5.0f);
        }
    }
};

TEST(CharacterController, FallsOntoTheFloorAndIsGrounded) {
    Room r;
    r.player->transform().SetPosition({0, 1.5f, 0});
    EXPECT_FALSE(r.cc->isGrounded());
    // 3 units of downward movement for a height of 1.5, so the later moves press against the floor
    // and must not sink into it.
    for (int i = 0; i < 30; ++i) r.cc->Move({0, -0.1f, 0});
    EXPECT_TRUE(r.cc->isGrounded());
    EXPECT_TRUE(HasFlag(r.cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(r.player->transform().position().y, 0.0f, 0.03f);
    EXPECT_EQ(r.player->GetComponent<HitLog>()->hits.front(), "Floor");
    // Walking over the floor keeps it on the floor.
    r.cc->Move({1, 0, 0});
    // The last move was purely horizontal, so being grounded must not depend on a downward part in
    // the move.
    EXPECT_TRUE(r.cc->isGrounded());
    EXPECT_NEAR(r.player->transform().position().y, 0.0f, 0.03f);
    // In the air nothing is below.
    r.player->transform().SetPosition({0, 3, 0});
    r.cc->Move({0, -0.1f, 0});
    EXPECT_FALSE(r.cc->isGrounded());
}

TEST(CharacterController, SlidesAlongAWall) {
    Room r;
    // A wall along z at x = 2 (face at x = 1.5).
    r.Block("Wall", {2, 1, 0}, {1, 4, 20});
    // Unhindered, this would end at x = 5, z = 5. The wall may take only the x part of the
    // movement.
    r.Walk({5, 0, 5}, 1.0f);  // into the wall at 45 degrees
    const Vec3 p = r.player->transform().position();
    EXPECT_NEAR(p.x, 1.0f, 0.05f);  // against the wall: face minus the radius
    EXPECT_GT(p.z, 4.0f);           // and slid along it
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_TRUE(HasFlag(r.cc->collisionFlags(), CollisionFlags::Below));
    const auto& hits = r.player->GetComponent<HitLog>()->hits;
    EXPECT_NE(std::find(hits.begin(), hits.end(), "Wall"), hits.end());
}

struct ClimbCase {
    const char* name;
    float stepHeight;
    float rampDegrees;  // 0: a step of stepHeight
    bool climbs;
};

class Climb : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(Climb, StepsAndSlopes) {
    const ClimbCase& c = GetParam();
    Room r;
    // The limits lie between the cases: a 0.2 step and a 20 degree ramp are within them, a 0.6
    // step and a 70 degree ramp are beyond.
    r.cc->stepOffset = 0.3f;
    r.cc->slopeLimit = 45;
    if (c.rampDegrees == 0) {
        // Its near face is at x = 2 and its top at stepHeight. A blocked capsule of radius 0.5
        // stops near x = 1.5, while a climbing one gets close to x = 3.
        r.Block("Step", {3, c.stepHeight / 2, 0}, {2, c.stepHeight, 6});
    } else {
        // A long ramp rising towards +x, its lower edge buried in the floor at x = 1.
        const float a = glm::radians(c.rampDegrees);
        // Places the top face so that its line passes through (1, 0). At the centre's x that face
        // is 3 * sin(a) high, and half the thickness, 0.25, measured vertically is 0.25 / cos(a).
        // For 20 degrees the centre is about (3.82, 0.76).
        const Vec3 centre(1 + 3 * std::cos(a), 3 * std::sin(a) - 0.25f / std::cos(a), 0);
        r.Block("Ramp", centre, {6, 0.5f, 6}, Euler({0, 0, c.rampDegrees}));
    }
    r.Walk({3, 0, 0}, 1.0f);
    const float x = r.player->transform().position().x;
    if (c.climbs) {
        EXPECT_GT(x, 2.6f) << "stopped at " << x;
    } else {
        EXPECT_LT(x, 2.1f) << "went on to " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, Climb,
                         ::testing::Values(ClimbCase{"LowStep", 0.2f, 0, true}, ClimbCase{"HighStep", 0.6f, 0, false},
                                           ClimbCase{"GentleSlope", 0, 20, true},
                                           ClimbCase{"SteepSlope", 0, 70, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterController, EntersTriggersIsFoundByQueriesAndIgnoresTriggersWhenMoving) {
    Room r;
    GameObject& volume = GameObject::Create("Volume");
    volume.transform().SetPosition({3, 1, 0});
    volume.AddComponent<BoxCollider>(Vec3(1, 2, 4)).SetIsTrigger(true);
    // 24 frames at 5 units a second end at x = 4, past the volume's far side at x = 3.5.
    r.Walk({5, 0, 0}, 0.8f);
    EXPECT_GT(r.player->transform().position().x, 3.5f);  // walked through it
    const auto& triggers = r.player->GetComponent<HitLog>()->triggers;
    // Comparing the whole list also proves that the many frames spent inside add no second enter.
    EXPECT_EQ(triggers, std::vector<std::string>{"Volume"});
    RaycastHit hit;
    const Vec3 p = r.player->transform().position();
    // Shoots along z at half the capsule's height. At x = 4 the ray misses the volume, so only the
    // player can be hit.
    ASSERT_TRUE(Physics::Raycast(p + Vec3(0, 1, -5), Dir3::forward, hit, 10, LayerMask::Layer(0)));
    EXPECT_EQ(hit.gameObject(), r.player);
    r.cc->SetEnabled(false);
    // A disabled controller must refuse the move as well as report no collisions.
    EXPECT_EQ(r.cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(r.player->transform().position().x, p.x, 1e-5f);
}

TEST(CharacterController, PushedOutOfABlockThatAppearsAroundIt) {
    Room r;
    r.player->transform().SetPosition({0, 0, 0});
    r.Block("Door", {0.8f, 1, 0}, {1, 2, 2});  // overlaps the capsule by 0.2
    // No world step runs in between: Move itself has to resolve the overlap, although it asks for
    // no sideways movement.
    r.cc->Move({0, -0.01f, 0});
    // Getting fully clear of the door's face at x = 0.3 takes x = -0.2; the bound leaves 0.05 of
    // slack.
    EXPECT_LT(r.player->transform().position().x, -0.15f);
}

}  // namespace
}  // namespace rezo
