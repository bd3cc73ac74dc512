// The camera frames a boss fight on the beetle's real arena: wherever the player stands in the
// room (a corner by the door, under the south wall, behind the beetle), once the view has
// settled the beetle's whole body and the player are on screen, under the boss bar; after the
// fight the view goes back to its placement.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/bosses/beetle_boss.h"
#include "game/player/camera_follow.h"
#include "game/player/player_movement.h"

namespace rezo::testing {
namespace {

// The share of the screen's height the boss bar leaves below it.
constexpr float kUnderTheBar = 0.9f;

bool OnScreen(const Camera& camera, const Vec3& p) {
    const Vec3 v = camera.WorldToViewportPoint(p);
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= kUnderTheBar;
}

struct Spot {
    const char* name;
    Vec3 feet;
};

class BeetleInView : public ::testing::TestWithParam<Spot> {};

TEST_P(BeetleInView, ItsBodyAndThePlayerShowWhereverThePlayerStands) {
    BossScene lab("BossLab", "beetle");
    auto& beetle = lab.Boss<BeetleBoss>();
    ASSERT_TRUE(lab.StepUntil([&] { return beetle.bossPhase == 1; }, 4));
    beetle.timeBtwShoot = 1000;  // no bursts to push the player about
    GameObject& player = lab.Player();
    player.GetComponent<PlayerMovement>()->damageable = false;
    const Vec3 arena = beetle.transform().position();
    player.transform().SetPosition(Vec3(arena.x, 0, arena.z) + GetParam().feet + Vec3(0, 1, 0));
    lab.Seconds(3);
    const Camera& camera = *GameObject::Find("Camera")->GetComponent<Camera>();
    const auto& rig = *camera.GetComponent<CameraFollow>();
    EXPECT_EQ(rig.frameTarget.get(), &beetle.transform());

    Bounds body;
    bool any = false;
    for (const Ref<Renderer>& r : beetle.bugRenderers) {
        if (!r || !r->isActiveAndEnabled()) continue;
        if (any) body.Encapsulate(r->bounds()); else body = r->bounds();
        any = true;
    }
    ASSERT_TRUE(any);
    const Vec3 lo = body.min(), hi = body.max();
    for (int c = 0; c < 8; ++c) {
        const Vec3 corner(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z);
        EXPECT_TRUE(OnScreen(camera, corner)) << "the beetle's corner " << c << " from " << GetParam().name
                                               << " at viewport " << camera.WorldToViewportPoint(corner).x << ", "
                                               << camera.WorldToViewportPoint(corner).y;
    }
    EXPECT_TRUE(OnScreen(camera, player.transform().position())) << GetParam().name;

    // The fight over, the view comes back to its own placement.
    beetle.bossLife = 0;
    lab.Seconds(3);
    EXPECT_EQ(rig.frameTarget.get(), nullptr);
    EXPECT_NEAR(rig.framePull, 1.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Arena, BeetleInView,
                         ::testing::Values(Spot{"TheDoorway", {0, 0, -11}}, Spot{"SouthWestCorner", {-12, 0, -15}},
                                           Spot{"SouthEastCorner", {12, 0, -15}}, Spot{"EastSide", {12, 0, 0}},
                                           Spot{"BehindIt", {0, 0, 10}}, Spot{"NorthWestCorner", {-12, 0, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rezo::testing
