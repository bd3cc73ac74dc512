// The seeded random source: reproducible sequences, exact range rules, and the shapes it samples.
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

namespace rezo {
namespace {

// Checks the generator by drawing runs of numbers and comparing them with a second generator, with
// fixed values, or with bounds and averages. The seeds are fixed, so the statistical limits give
// the same verdict on each run. The last two tests use the shared sources behind the static
// functions, which keep their state between calls, so they call InitState before drawing.
TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // The |= form has no short circuit, so c draws in each round and stays in step with a and
        // b.
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);

    // Reseeding restarts the sequence, whatever was drawn before.
    std::vector<float> first, second;
    a.Seed(99);
    for (int i = 0; i < 20; ++i) first.push_back(a.Range(-5.0f, 5.0f));
    a.Seed(99);
    for (int i = 0; i < 20; ++i) second.push_back(a.Range(-5.0f, 5.0f));
    EXPECT_EQ(first, second);
}

TEST(Random, SequenceIsFixedAcrossBuilds) {
    // Seeded runs and replays depend on these exact numbers; changing the generator breaks them.
    Random r(42);
    // The four draws come from one generator, so their order is pinned along with their values.
    EXPECT_EQ(r.NextUInt(), 0xc2f57bd6u);
    EXPECT_EQ(r.NextUInt(), 0x6b07c4a9u);
    EXPECT_EQ(r.NextUInt(), 0x72b7b29bu);
    EXPECT_EQ(r.NextUInt(), 0x44215383u);
}

struct IntRangeCase {
    int min, max;
};
class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, CoversMinUpToButExcludingMax) {
    const IntRangeCase c = GetParam();
    Random r(7);
    std::map<int, int> seen;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        const int v = r.Range(c.min, c.max);
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.max);
        ++seen[v];
    }
    // Widened before subtracting, because INT_MAX - INT_MIN is 4294967295 and does not fit in an
    // int.
    const long long span = static_cast<long long>(c.max) - c.min;
    // Only narrow ranges are counted value by value; 6000 draws cannot cover the rows that span
    // billions.
    if (span <= 10) {
        ASSERT_EQ(static_cast<long long>(seen.size()), span);  // every value, each about equally often
        // For {0, 3} each value is expected 6000 / 3 = 2000 times, give or take 300; for the ten
        // values of {-3, 7} it is 600, give or take 90.
        for (const auto& [value, count] : seen)
            EXPECT_NEAR(count, draws / span, draws / span * 0.15) << value;
    }
}
INSTANTIATE_TEST_SUITE_P(Table, RandomIntRange,
                         ::testing::Values(IntRangeCase{0, 3}, IntRangeCase{-5, -2}, IntRangeCase{7, 8},
                                           IntRangeCase{-3, 7}, IntRangeCase{INT_MIN, INT_MAX},
                                           IntRangeCase{0, INT_MAX}));

TEST(Random, EmptyIntRangeReturnsMin) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // A max below min counts as empty and is not swapped, unlike the float overload, which takes
    // its bounds in either order.
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, FloatRangeIncludesItsBounds) {
    Random r(3);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
    float lo = 10, hi = -10;
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(-1.5f, 4.0f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 4.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
        const float swapped = r.Range(5.0f, 1.0f);
        ASSERT_GE(swapped, 1.0f);
        ASSERT_LE(swapped, 5.0f);
        const float unit = r.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // The range is 5.5 wide, so about 36 of the 20000 draws fall within 0.01 of each end; a
    // generator that stops short of an end fails here.
    EXPECT_LT(lo, -1.49f);
    EXPECT_GT(hi, 3.99f);
    EXPECT_NEAR(sum / 20000, 1.25, 0.05);
}

TEST(Random, ShapesStayInsideOrOnTheirSurface) {
    Random r(11);
    Vec3 sphereMean{0}, rotatedMean{0};
    Vec2 circleMean{0};
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        const Vec2 c = r.InsideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
        const Vec3 s = r.InsideUnitSphere();
        ASSERT_LE(glm::length(s), 1.0f + 1e-6f);
        const Vec3 on = r.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        const Quat q = r.Rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        circleMean += c;
        sphereMean += on;
        // Turning one fixed vector by each rotation spreads points over the sphere. Their mean
        // stays near the origin only if no direction is favoured.
        rotatedMean += q * Vec3(0, 0, 1);
    }
    // Uniform spreads centre on the origin.
    EXPECT_LT(glm::length(circleMean / float(n)), 0.05f);
    EXPECT_LT(glm::length(sphereMean / float(n)), 0.05f);
    EXPECT_LT(glm::length(rotatedMean / float(n)), 0.05f);
}

TEST(Random, ChanceIsAPercentage) {
    Random r(5);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        // The two ends are certain: 0 must never hit and 100 must never miss, even once in 10000
        // draws.
        ASSERT_FALSE(r.Chance(0));
        ASSERT_TRUE(r.Chance(100));
        hits += r.Chance(25) ? 1 : 0;
    }
    // A quarter of 10000 is 2500, with a standard deviation of about 43, so 200 leaves wide room
    // for chance but not for a wrong percentage.
    EXPECT_NEAR(hits, 2500, 200);
}

TEST(Random, GlobalSourceIsSeededByInitState) {
    Random::InitState(2024);
    Random local(2024);
    // Each draw moves its generator on, so both sides must make the same kinds of draw in the same
    // order. One mismatch would shift everything after it.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Random::RangeInt(0, 1000), local.Range(0, 1000));
        EXPECT_EQ(Random::RangeFloat(-1, 1), local.Range(-1.0f, 1.0f));
        EXPECT_EQ(Random::Value01(), local.Value());
    }
    EXPECT_EQ(&Random::Global(), &Random::Global());
}

TEST(Random, WorldStreamIsSeededByInitStateAndUntouchedByPlayDraws) {
    // InitState sits inside the lambda so that both calls start from the same point, leaving the
    // extra play draws as the only difference between them.
    auto worldDraws = [](bool playDrawsBetween) {
        Random::InitState(7);
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i) {
            if (playDrawsBetween) Random::RangeInt(0, 100);
            draws.push_back(Random::World().Range(0, 1000000));
        }
        return draws;
    };
    const std::vector<int> quiet = worldDraws(false);
    EXPECT_EQ(worldDraws(true), quiet);
    // Seeding again puts the play stream back at its start, so the first 20 draws of one stream
    // are compared with the first 20 of the other.
    Random::InitState(7);
    std::vector<int> play;
    for (int i = 0; i < 20; ++i) play.push_back(Random::RangeInt(0, 1000000));
    EXPECT_NE(play, quiet) << "the two streams of one seed differ";
}

}  // namespace
}  // namespace rezo
