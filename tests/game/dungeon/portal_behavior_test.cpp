// The scene portal in the training arena: its shimmer's cycle, and the player standing in it
// dissolving and then leaving for the menu, or stepping out first and staying.
#include "tests/support/floor_scene.h"

#include "engine/core/time.h"

#include "game/dungeon/portal_behavior.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace rezo::testing {
namespace {

TEST(PortalBehavior, TheShimmerRisesPastPointSixThenFallsPastPointOne) {
    FloorScene run("Arena", 1);
    run.Step();
    PortalBehavior* portal = FindObjectOfType<PortalBehavior>();
    ASSERT_NE(portal, nullptr);
    portal->range = 0.5f;
    portal->aux = 0;
    std::vector<int> turns;
    int last = portal->aux;
    for (int i = 0; i < 90; ++i) {
        run.Step();
        ASSERT_GE(portal->range, 0.0f);
        ASSERT_LE(portal->range, 1.0f);
        if (portal->aux != last) {
            turns.push_back(portal->aux);
            // Each turn happens just past its mark, a frame's rise or fall beyond it.
            EXPECT_NEAR(portal->range, portal->aux == 1 ? 0.6f : 0.1f, TestWorld::kFrame + 1e-4f);
            last = portal->aux;
        }
    }
    // 0.5 up past 0.6 (0.13 s), down past 0.1 (0.53 s more), up again...: six turns in 3 s.
    EXPECT_EQ(turns, (std::vector<int>{1, 0, 1, 0, 1, 0}));
    EXPECT_FLOAT_EQ(portal->mat->GetFloat("_Range"), portal->range);
}

// Walks towards `target` for up to `frames` frames, until `until` holds or the player is gone
// (its scene left).
void WalkTo(FloorScene& run, const Ref<GameObject>& player, const Vec3& target, int frames,
            const std::function<bool()>& until = [] { return false; }) {
    for (int i = 0; i < frames && player && !until(); ++i) {
        const Vec3 d = target - player->transform().position();
        const Vec2 stick = glm::length(Vec2(d.x, d.z)) < 0.2f ? Vec2(0) : glm::normalize(Vec2(d.x, d.z));
        run.Step([stick](InputState& in) { in.SetStick("move", stick); });
    }
}

TEST(PortalBehavior, StandingInItDissolvesThePlayerAndLoadsItsSceneSteppingOutCancels) {
    FloorScene run("Arena", 1);
    run.Step();
    PortalBehavior* portal = FindObjectOfType<PortalBehavior>();
    const Ref<GameObject> player = GameObject::Find("Player");
    ASSERT_TRUE(portal && player);
    const Vec3 at = portal->transform().position();

    WalkTo(run, player, at, 150, [] { return Singleton::Instance().IsDisolving(); });
    ASSERT_TRUE(Singleton::Instance().IsDisolving());
    WalkTo(run, player, at, 15);
    WalkTo(run, player, at + Vec3(0, 0, 6), 45);
    EXPECT_FALSE(Singleton::Instance().IsDisolving()) << "out before the dissolve is complete";
    EXPECT_EQ(run.world().scene().name(), "Arena");

    WalkTo(run, player, at, 150);
    EXPECT_EQ(run.world().scene().name(), "Menu") << "fully dissolved: the portal's scene";
    EXPECT_FALSE(Singleton::Instance().IsDisolving());
    EXPECT_FALSE(Singleton::Instance().ChangeScene());
}

}  // namespace
}  // namespace rezo::testing
