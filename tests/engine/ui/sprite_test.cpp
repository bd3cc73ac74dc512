// Procedural sprites: the vignette's glow is full at the edges, strongest in the corners and
// gone in the middle.
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

struct GlowCase {
    const char* name;
    Vec2 point;
    float low, high;  // bounds of the coverage there
};

class VignetteGlow : public ::testing::TestWithParam<GlowCase> {};

TEST_P(VignetteGlow, CoversTheEdgesOnly) {
    const SpriteRef vignette = Sprites::Vignette({400, 200}, 50, Color::red);
    const Color c = vignette->Sample(GetParam().point);
    EXPECT_GE(c.a, GetParam().low);
    EXPECT_LE(c.a, GetParam().high);
}

INSTANTIATE_TEST_SUITE_P(Points, VignetteGlow,
                         ::testing::Values(GlowCase{"Middle", {200, 100}, 0, 0},
                                           GlowCase{"BeyondTheDepth", {200, 140}, 0, 0},
                                           GlowCase{"HalfwayIn", {200, 175}, 0.2f, 0.3f},
                                           GlowCase{"AtTheEdge", {200, 199.5f}, 0.95f, 1},
                                           GlowCase{"Corner", {20, 20}, 0.55f, 0.75f},
                                           GlowCase{"Outside", {200, 210}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rezo
