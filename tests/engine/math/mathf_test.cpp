// Scalar helpers: clamped interpolation, angle wrapping, exact arrival, damping and noise.
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {

// Pins the scalar helpers with fixed inputs, three tables of cases and loops that feed a result
// back in as the next input. Each parameterised suite pairs a plain struct with a body that runs
// once per row of its table, so a new case is a new row. The stepping tests carry state from call
// to call: the position in x and, for SmoothDamp, a velocity that the function updates in the
// caller's variable. The noise test scans a grid and gathers range and mean before judging them.
TEST(Mathf, InterpolationClampsWhereNamed) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3.5f), 0.75f);
    // The ends may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 9), 1);
    // Equal ends would mean 0 / 0, so the answer is defined as 0 instead of NaN.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);  // float stays float with int bounds
    EXPECT_EQ(Mathf::Max(3, 7), 7);
    EXPECT_FLOAT_EQ(Mathf::Min(2.5f, 1), 1);
}

TEST(Mathf, WholeNumberConversions) {
    // Floor goes towards minus infinity: -1.5 gives -2, where a plain cast to int would give -1.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(2.01f), 3);
    // Halves go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. Rounding
    // halves up would give 1 and 3 for the first and last.
    EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
    EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-2.6f), -3);
    EXPECT_EQ(Mathf::Abs(-4), 4);
    EXPECT_FLOAT_EQ(Mathf::Abs(-0.25f), 0.25f);
}

TEST(Mathf, SignOfZeroIsOneAndApproximatelyIsRelative) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1);
    EXPECT_EQ(Mathf::Sign(3.0f), 1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 0.001 fails at
    // 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_FLOAT_EQ(180 * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180);
}

struct WrapCase {
    float t, length, repeat, pingPong;
};
class MathfWrap : public ::testing::TestWithParam<WrapCase> {};

// Repeat starts again at 0 after each length, while PingPong walks back down and has a period of
// twice the length. For t = 4 and length 3 that is 1 and 2; for t = 7 both are 1.
TEST_P(MathfWrap, RepeatAndPingPong) {
    const WrapCase c = GetParam();
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(Table, MathfWrap,
                         ::testing::Values(WrapCase{0, 3, 0, 0}, WrapCase{2.5f, 3, 2.5f, 2.5f},
                                           WrapCase{3, 3, 0, 3}, WrapCase{4, 3, 1, 2}, WrapCase{-1, 3, 2, 1},
                                           WrapCase{7, 3, 1, 1}, WrapCase{-1e-9f, 360, 0, 0}));

// Floats just below 360 are about 3e-5 apart, so the two smaller inputs vanish when added to 360,
// while -3e-5 can still land one float below it.
TEST(Mathf, RepeatStaysBelowLengthForTinyNegatives) {
    // -1e-6 + 360 rounds to 360 in floats; the result must still be a valid [0, 360) angle.
    for (float t : {-1e-6f, -1e-7f, -3e-5f}) {
        const float r = Mathf::Repeat(t, 360);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 360) << t;
    }
}

// The delta is the signed short turn from a to b in degrees: from 10 to 350 it is -20, not 340. An
// exact half turn counts as +180.
struct AngleCase {
    float a, b, delta;
};
class MathfAngles : public ::testing::TestWithParam<AngleCase> {};

// Most results are measured with DeltaAngle, so it does not matter in which turn an answer comes
// back: 370 and 10 are the same heading.
TEST_P(MathfAngles, DeltaAndInterpolationTakeTheShortWayRound) {
    const AngleCase c = GetParam();
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
    // Halfway by LerpAngle lies half the short turn from a.
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, Mathf::LerpAngle(c.a, c.b, 0.5f)), c.delta / 2, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(c.b, Mathf::LerpAngle(c.a, c.b, 3)), 0, 1e-3f);
    // One step of 5 degrees goes the short way; a big step lands on b itself.
    if (std::fabs(c.delta) > 5) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, Mathf::MoveTowardsAngle(c.a, c.b, 5)), 5 * Mathf::Sign(c.delta),
                    1e-3f);
    }
    // No short turn exceeds 180, so a step of 181 arrives in every row. The compare is exact: from
    // 1080 to -30 the result must be -30, not the equal heading 1050.
    EXPECT_EQ(Mathf::MoveTowardsAngle(c.a, c.b, 181), c.b);
}
INSTANTIATE_TEST_SUITE_P(Table, MathfAngles,
                         ::testing::Values(AngleCase{10, 350, -20}, AngleCase{350, 10, 20},
                                           AngleCase{0, 180, 180}, AngleCase{0, 90, 90},
                                           AngleCase{-720, 45, 45}, AngleCase{1080, -30, -30},
                                           AngleCase{170, -170, 20}, AngleCase{5, 5, 0}));

TEST(Mathf, MoveTowardsArrivesExactlyAndStays) {
    float x = 0;
    int steps = 0;
    // The exact compare ends the loop only when a step lands on the target; the cap keeps a step
    // that never arrives from hanging the test.
    while (x != 1.0f && steps < 100) {
        x = Mathf::MoveTowards(x, 1.0f, 0.3f);
        ++steps;
        EXPECT_LE(x, 1.0f);
    }
    // The steps are 0.3, 0.6, 0.9 and then 1, the last one cut short.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(Mathf::MoveTowards(x, 1.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, -5, 2), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, -0.5f), -0.5f);  // a negative step backs away
}

struct DampCase {
    float start, target, smoothTime, maxSpeed, dt;
    float startVelocity = 0;  // already rushing at the target: the step that would overshoot
};
class MathfSmoothDamp : public ::testing::TestWithParam<DampCase> {};

TEST_P(MathfSmoothDamp, ConvergesWithoutOvershootUnderMaxSpeed) {
    const DampCase c = GetParam();
    const float dir = Mathf::Sign(c.target - c.start);
    float x = c.start;
    float velocity = c.startVelocity;
    float lastGap = std::fabs(c.target - c.start);
    // Ten smoothing times to settle, plus the travel time at full speed when there is a limit,
    // plus 5 spare. From 0 to 100 at 50 a second and 60 frames a second this is about 5 + 120 +
    // 120 = 245.
    const int frames =
        5 + static_cast<int>(10 * c.smoothTime / c.dt) +
        static_cast<int>(std::isinf(c.maxSpeed) ? 0 : std::fabs(c.target - c.start) / (c.maxSpeed * c.dt));
    for (int i = 0; i < frames; ++i) {
        const float prev = x;
        x = Mathf::SmoothDamp(x, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
        // Multiplying by dir makes a positive value mean past the target whichever way the row
        // moves. The row that starts on its target still works, because Sign(0) is 1.
        ASSERT_LE((x - c.target) * dir, 1e-6f) << "overshot on frame " << i;
        const float gap = std::fabs(c.target - x);
        ASSERT_LE(gap, lastGap + 1e-6f) << "moved away on frame " << i;
        lastGap = gap;
        // Speed is taken from the distance covered, not from the reported velocity, so the limit
        // must hold for the movement itself.
        ASSERT_LE(std::fabs(x - prev) / c.dt, c.maxSpeed * 1.01f + 1e-4f) << "too fast on frame " << i;
    }
    EXPECT_NEAR(x, c.target, 1e-2f * std::max(1.0f, std::fabs(c.target - c.start)));
}
INSTANTIATE_TEST_SUITE_P(Table, MathfSmoothDamp,
                         ::testing::Values(DampCase{0, 10, 0.3f, Mathf::Infinity, 1.0f / 60},
                                           DampCase{10, -4, 0.5f, Mathf::Infinity, 1.0f / 30},
                                           DampCase{0, 100, 0.2f, 50, 1.0f / 60},
                                           DampCase{0, 1, 0.05f, Mathf::Infinity, 1.0f / 3},
                                           DampCase{3, 3, 0.3f, Mathf::Infinity, 0.02f},
                                           DampCase{0, 1, 0.3f, Mathf::Infinity, 1.0f / 60, 20},
                                           DampCase{10, 0, 1, Mathf::Infinity, 0.1f, -30}));

TEST(Mathf, SmoothDampMovesTheWayOfTheTargetAndHoldsStillWithoutTime) {
    float v = 0;
    const float x = Mathf::SmoothDamp(0, 10, v, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_GT(x, 0);
    EXPECT_GT(v, 0);
    float v2 = v;
    // Zero time must give back x exactly, even with a velocity already built up.
    EXPECT_EQ(Mathf::SmoothDamp(x, 10, v2, 0.3f, Mathf::Infinity, 0), x);
}

TEST(Mathf, PerlinNoiseIsBoundedSmoothAndHalfOnTheLattice) {
    float lo = 1, hi = 0;
    double sum = 0;
    int n = 0;
    // Steps of 0.13 and 0.17 keep most samples off whole coordinates, where the value is fixed and
    // says nothing about the range.
    for (float y = -20; y <= 20; y += 0.13f) {
        for (float x = -20; x <= 20; x += 0.17f) {
            const float v = Mathf::PerlinNoise(x, y);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
            ++n;
            // Continuous: a tiny step changes the value only a little.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), v, 5e-3f) << x << "," << y;
            ASSERT_NEAR(Mathf::PerlinNoise(x, y + 1e-3f), v, 5e-3f) << x << "," << y;
        }
    }
    // Values may stray slightly outside 0 to 1, so a caller that needs that range has to clamp.
    EXPECT_GE(lo, -0.1f);
    EXPECT_LE(hi, 1.1f);
    EXPECT_LT(lo, 0.2f);  // and it actually uses the range
    EXPECT_GT(hi, 0.8f);
    EXPECT_NEAR(sum / n, 0.5, 0.05);

    // Code that samples only at whole coordinates gets a constant 0.5, so its inputs need a
    // fractional scale.
    for (int y = -5; y <= 5; ++y) {
        for (int x = -5; x <= 5; ++x) {
            EXPECT_FLOAT_EQ(Mathf::PerlinNoise(static_cast<float>(x), static_cast<float>(y)), 0.5f);
        }
    }
    EXPECT_EQ(Mathf::PerlinNoise(3.7f, -1.2f), Mathf::PerlinNoise(3.7f, -1.2f));
    EXPECT_NE(Mathf::PerlinNoise(3.7f, -1.2f), Mathf::PerlinNoise(-1.2f, 3.7f));
}

}  // namespace
}  // namespace rezo
