// Bodies of one layer pushing each other apart on the level plane, and the enemies' bullets that
// carry the push.
#include "game/player/pull_apart_bullet.h"

#include "engine/core/template.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/templates/bullet_template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace rezo {
namespace {

// Checks the push a body takes from neighbours on a masked layer: each physics step adds velocity
// away from the neighbour, equal to the gap times the strength. Body() builds weightless spheres
// in a fresh world, so gravity cannot blur the velocities read after stepping. Frames last 0.02 s
// so that each one adds exactly one push. The last test leaves motion aside and inspects the
// components on the bullet templates.
constexpr float kStep = 0.02f;  // one physics step per frame

// With pulls false the body gets no PullApartBullet and serves as a plain neighbour. The expected
// velocities below rest on the radius of 3 (ratio) and the strength of 2 (speed).
Rigidbody& Body(testing::TestWorld& world, Vec3 at, const char* layer, Vec3 velocity, bool pulls = true) {
    GameObject& o = world.Create("Body");
    o.SetLayer(LayerMask::NameToLayer(layer));
    o.transform().SetPosition(at);
    o.AddComponent<SphereCollider>(0.1f);
    RigidbodyDef def;
    def.useGravity = false;
    auto& body = o.AddComponent<Rigidbody>(def);
    body.SetVelocity(velocity);
    if (pulls) {
        auto& apart = o.AddComponent<PullApartBullet>();
        apart.bulletToApart = LayerMask::GetMask("EnemyBullet");
        apart.ratio = 3;
        apart.speed = 2;
    }
    return body;
}

TEST(PullApartBullet, TwoCloseBodiesPushEachOtherApartAlongTheirGap) {
    testing::TestWorld world;
    const Vec3 flight(0, 0, 5);
    Rigidbody& a = Body(world, {0, 1, 0}, "EnemyBullet", flight);
    Rigidbody& b = Body(world, {1, 1, 0}, "EnemyBullet", flight);
    world.Step(1, kStep);
    // 1 unit apart, strength 2: 2 units per second each, away from the other, on x only.
    EXPECT_NEAR(a.velocity().x, -2, 1e-4f);
    EXPECT_NEAR(b.velocity().x, 2, 1e-4f);
    for (Rigidbody* r : {&a, &b}) {
        EXPECT_NEAR(r->velocity().y, 0, 1e-5f);
        EXPECT_NEAR(r->velocity().z, 5, 1e-4f) << "the flight along z is left alone";
    }
    // The next step's push grows with the gap the first one opened.
    const float gap = b.transform().position().x - a.transform().position().x;
    ASSERT_GT(gap, 1.0f);
    world.Step(1, kStep);
    // Each body moved at 2 units per second for 0.02 s, so the gap is about 1.08. The second push
    // of about 2.16 adds to the first, which takes a to about -4.16.
    EXPECT_NEAR(a.velocity().x, -2 - 2 * gap, 1e-3f);
    EXPECT_NEAR(b.velocity().x, 2 + 2 * gap, 1e-3f);
}

struct LoneCase {
    const char* name;
    Vec3 other;
    const char* otherLayer;
};
// Without this GoogleTest prints the struct's raw bytes, whose pointers can differ between runs.
std::ostream& operator<<(std::ostream& os, const LoneCase& c) { return os << c.name; }

class PullApartAlone : public ::testing::TestWithParam<LoneCase> {};

TEST_P(PullApartAlone, KeepsItsVelocity) {
    testing::TestWorld world;
    const Vec3 velocity(1, 0, 4);
    Rigidbody& lone = Body(world, {0, 1, 0}, "EnemyBullet", velocity);
    Body(world, GetParam().other, GetParam().otherLayer, {0, 0, 0}, false);
    world.Step(3, kStep);
    EXPECT_NEAR(glm::distance(lone.velocity(), velocity), 0, 1e-4f);
}

// Each case breaks one condition: the first neighbour has the right layer but sits 4 units away
// against a radius of 3, the second is 1 unit away but outside the mask.
INSTANTIATE_TEST_SUITE_P(Cases, PullApartAlone,
                         ::testing::Values(LoneCase{"NeighbourBeyondTheRadius", {4, 1, 0}, "EnemyBullet"},
                                           LoneCase{"NeighbourOfAnotherLayer", {1, 1, 0}, "PlayerBullet"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PullApartBullet, EnemyBulletsCarryItAndThePlayersDoNot) {
    testing::TestWorld world;
    GameObject& enemy = Instantiate(*EnemyBulletTemplate("EnemyOrb"));
    const PullApartBullet* apart = enemy.GetComponent<PullApartBullet>();
    ASSERT_NE(apart, nullptr);
    EXPECT_EQ(apart->bulletToApart, LayerMask::GetMask("EnemyBullet"));
    EXPECT_GT(apart->ratio, 0);
    EXPECT_GT(apart->speed, 0);
    GameObject& mine = Instantiate(*PlayerBulletTemplate("PistolRound"));
    EXPECT_EQ(mine.GetComponent<PullApartBullet>(), nullptr);
}

}  // namespace
}  // namespace rezo
