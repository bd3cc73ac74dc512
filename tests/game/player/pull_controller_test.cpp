// Copies of a particle effect made when the controller starts.
#include "game/player/pull_controller.h"

#include "engine/core/template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <set>

namespace rezo {
namespace {

// Runs the controller's start step with a fractional count and checks the pool it fills, then
// draws from that pool once per copy. Each parameter pairs the requested count with the expected
// number of copies.
class PullControllerCount : public ::testing::TestWithParam<std::pair<float, size_t>> {};

TEST_P(PullControllerCount, MakesTheCountRoundedUpAtTheTemplatesPlace) {
    testing::TestWorld world;
    auto effect = std::make_shared<Template>("Sparks", [](GameObject& root) {
        root.transform().SetPosition({1, 2, 3});
    });
    // The template and the count are set before the first step, because the copies are made then.
    auto& pool = world.Create("Pool").AddComponent<PullController>();
    pool.Particles = effect;
    pool.numberOfParticles = GetParam().first;
    world.Step();
    ASSERT_EQ(pool.pullParticles.size(), GetParam().second);
    std::set<GameObject*> handedOut;
    for (const Ref<GameObject>& copy : pool.pullParticles) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->name(), "Sparks(Clone)");
        EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
        // A set drops repeats, so its size equals the pool's only if Next() gave a different copy
        // on each call.
        handedOut.insert(pool.Next());
    }
    EXPECT_EQ(handedOut.size(), GetParam().second) << "each copy in turn";
}

// A count of 0 leaves the pool empty and the loop above never calls Next(); 2.5 becomes 3.
INSTANTIATE_TEST_SUITE_P(Counts, PullControllerCount,
                         ::testing::Values(std::pair<float, size_t>{0, 0}, std::pair<float, size_t>{2, 2},
                                           std::pair<float, size_t>{2.5f, 3}));

}  // namespace
}  // namespace rezo
