// World conventions of rotations, Euler round trips, stepping helpers that must land exactly, and
// the vector utilities gameplay code leans on.
#include "engine/math/vector_math.h"

#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace rezo {
namespace {

// Compares rotations, stepping helpers and vector utilities with known answers. Rotations are
// often judged by what they do to a vector or by the angle between them, because q and -q are the
// same turn and comparing components could reject a right answer. Angles are in degrees, except
// the turn limit of the vector RotateTowards, which is in radians. The stepping suites feed each
// result back in as the next start and measure what is left, so an error in a single step shows.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol) << "x";
    EXPECT_NEAR(a.y, b.y, tol) << "y";
    EXPECT_NEAR(a.z, b.z, tol) << "z";
}

// --- Conventions ------------------------------------------------------------------------------

struct TurnCase {
    const char* name;
    // Holds the result of the function under test, computed when the table is built; the test body
    // only applies it.
    Quat rotation;
    Vec3 input, expected;
};
// googletest prints a failing row through this operator; without it the row would appear as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const TurnCase& c) { return os << c.name; }
class WorldConvention : public ::testing::TestWithParam<TurnCase> {};

TEST_P(WorldConvention, TurnsAxesAsTheGameExpects) {
    const TurnCase& c = GetParam();
    ExpectNear(c.rotation * c.input, c.expected);
}
// Positive yaw takes forward to right and positive pitch takes forward down. In the pitch then yaw
// row, pitch moves forward to down and yaw leaves down alone; the other order would end at right.
// A zero direction or axis must give no turn rather than NaN.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldConvention,
    ::testing::Values(TurnCase{"yaw90 angle-axis", AngleAxis(90, Dir3::up), Dir3::forward, Dir3::right},
                      TurnCase{"yaw90 euler", Euler({0, 90, 0}), Dir3::forward, Dir3::right},
                      TurnCase{"yaw-90 euler", Euler({0, -90, 0}), Dir3::forward, Dir3::left},
                      TurnCase{"look right", LookRotation(Dir3::right), Dir3::forward, Dir3::right},
                      TurnCase{"look right keeps up", LookRotation(Dir3::right), Dir3::up, Dir3::up},
                      TurnCase{"look back", LookRotation({0, 0, -3}), Dir3::right, Dir3::left},
                      TurnCase{"pitch90 looks down", Euler({90, 0, 0}), Dir3::forward, Dir3::down},
                      // Roll happens first, yaw last: roll takes up to left, then yaw takes left
                      // to forward. The other order would leave up at left.
                      TurnCase{"roll then yaw", Euler({0, 90, 90}), Dir3::up, Dir3::forward},
                      TurnCase{"pitch then yaw", Euler({90, 90, 0}), Dir3::forward, Dir3::down},
                      TurnCase{"zero forward", LookRotation(Vec3(0)), Dir3::forward, Dir3::forward},
                      TurnCase{"zero axis", AngleAxis(40, Vec3(0)), Dir3::right, Dir3::right},
                      TurnCase{"unnormalised axis", AngleAxis(90, {0, 5, 0}), Dir3::forward, Dir3::right}));

TEST(VectorMath, SignedAngleFollowsTheTurnOfAngleAxis) {
    // Seen about up, forward to right is positive, the same sense as AngleAxis. Swapping the two
    // vectors flips the sign.
    EXPECT_NEAR(SignedAngle(Dir3::forward, Dir3::right, Dir3::up), 90, 1e-4f);
    EXPECT_NEAR(SignedAngle(Dir3::right, Dir3::forward, Dir3::up), -90, 1e-4f);
    const Vec3 turned = AngleAxis(30, Dir3::up) * Vec3(1, 0, 1);
    EXPECT_NEAR(SignedAngle({1, 0, 1}, turned, Dir3::up), 30, 1e-3f);
    EXPECT_NEAR(Angle(Dir3::forward, Vec3(0, 0, -2)), 180, 1e-4f);
    // A zero vector has no direction, so its angle is defined as 0 instead of the NaN that
    // dividing by its length would give.
    EXPECT_EQ(Angle(Vec3(0), Dir3::forward), 0);
    EXPECT_NEAR(Angle(Vec2(1, 0), Vec2(0, -3)), 90, 1e-4f);
}

TEST(VectorMath, LookRotationPointsForwardWithUpLeaningUp) {
    // Straight up and straight down are included because world up is then parallel to forward, and
    // their cross product, the usual way to find the sideways axis, is zero.
    for (const Vec3& f :
         {Vec3(1, 2, 3), Vec3(-1, -0.5f, 0.2f), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0.2f, -1)}) {
        const Quat q = LookRotation(f);
        ExpectNear(q * Dir3::forward, glm::normalize(f));
        const Vec3 up = q * Dir3::up;
        EXPECT_NEAR(glm::dot(up, glm::normalize(f)), 0, 1e-5f);
        // When looking straight up or down the rotated up lies flat and y is about 0, so rounding
        // needs a little room below zero.
        EXPECT_GE(up.y, -1e-5f);  // never upside down
        EXPECT_NEAR(glm::length(q), 1, 1e-5f);
    }
    // Straight up, it behaves like pitching up from looking forward.
    EXPECT_LT(Angle(LookRotation(Dir3::up), Euler({-90, 0, 0})), 1e-2f);
    // An explicit up leans the roll.
    ExpectNear(LookRotation(Dir3::forward, Dir3::right) * Dir3::up, Dir3::right);
}

// --- Euler round trip -------------------------------------------------------------------------

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};

TEST_P(EulerRoundTrip, RecoversTheAnglesWrappedToOneTurn) {
    const Vec3 e = GetParam();
    const Vec3 back = EulerAngles(Euler(e));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0) << i;
        // The upper bound is strict: an angle a hair below zero must come back as 0 or just under
        // 360, never as 360 itself.
        EXPECT_LT(back[i], 360) << i;
        // The input may lie outside one turn, so the two are compared as headings: -45 comes back
        // as 315 and the difference is 0.
        EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0, 2e-3f) << i << " was " << e[i];
    }
}
// Each pitch here stays between -90 and 90, because beyond that a second triple names the same
// rotation: (100, 0, 0) equals (80, 180, 180). Yaw and roll may exceed a full turn and come back
// wrapped, 725 as 5 and -725 as 355.
INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTrip,
                         ::testing::Values(Vec3(0, 0, 0), Vec3(0, 90, 0), Vec3(30, 0, 0), Vec3(0, 0, 45),
                                           Vec3(10, 20, 30), Vec3(-45, 135, -60), Vec3(89, 270, 10),
                                           Vec3(-89, -179, 179), Vec3(5, 725, -725), Vec3(60, 359.5f, 0.5f),
                                           Vec3(-30, 180, 180), Vec3(0.01f, 0.01f, 0.01f)));

TEST(VectorMath, EulerAnglesAtStraightUpOrDownStillRebuildTheRotation) {
    for (const Vec3& e : {Vec3(90, 30, 20), Vec3(-90, 10, 70), Vec3(90, 0, 0), Vec3(270, 45, -45)}) {
        const Quat q = Euler(e);
        const Vec3 back = EulerAngles(q);
        // At a pitch of 90 either way, yaw and roll turn about the same axis and cannot be told
        // apart: (90, 30, 20) is the same rotation as (90, 10, 0). So the rebuilt rotation is
        // compared, not the angles.
        EXPECT_LT(Angle(Euler(back), q), 0.05f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) EXPECT_LT(back[i], 360);
    }
}

// --- Stepping rotations -----------------------------------------------------------------------

struct QuatStepCase {
    // Both are Euler angles in degrees, turned into rotations by the test.
    Vec3 from, to;
    float maxDegrees;
};
class QuatRotateTowards : public ::testing::TestWithParam<QuatStepCase> {};

TEST_P(QuatRotateTowards, StepsEvenlyAndStopsExactlyOnTheTarget) {
    const QuatStepCase c = GetParam();
    const Quat to = Euler(c.to);
    Quat q = Euler(c.from);
    float remaining = Angle(q, to);
    int steps = 0;
    while (q != to && steps < 1000) {
        q = RotateTowards(q, to, c.maxDegrees);
        const float now = Angle(q, to);
        // Each step must close the gap by the full limit or finish. A turn of 90 in steps of 7
        // leaves 83, 76 and so on down to 6, and the thirteenth step arrives.
        const float expected = std::max(0.0f, remaining - c.maxDegrees);
        ASSERT_NEAR(now, expected, 0.05f) << "step " << steps;
        remaining = now;
        ++steps;
    }
    // The last step must return the target itself, not a close blend, or code that waits for
    // equality would never finish.
    EXPECT_EQ(q, to);
    EXPECT_EQ(RotateTowards(q, to, c.maxDegrees), to);  // stays there
}
// The 350 to 10 row crosses zero, so it turns 20 degrees in seven steps of 3 at most, not 340. The
// limit of 500 in the last row exceeds the whole gap and must land at once.
INSTANTIATE_TEST_SUITE_P(Table, QuatRotateTowards,
                         ::testing::Values(QuatStepCase{{0, 0, 0}, {0, 90, 0}, 10},
                                           QuatStepCase{{0, 0, 0}, {0, 90, 0}, 7},
                                           QuatStepCase{{0, 350, 0}, {0, 10, 0}, 3},
                                           QuatStepCase{{20, 40, 60}, {-30, 200, 10}, 15},
                                           QuatStepCase{{0, 0, 0}, {0, 179, 0}, 500}));

TEST(VectorMath, QuatAngleSlerpAndLerpTakeTheShortArc) {
    const Quat a = kIdentity;
    const Quat b = Euler({0, 90, 0});
    EXPECT_NEAR(Angle(a, b), 90, 1e-3f);
    EXPECT_NEAR(Angle(a, -b), 90, 1e-3f);  // -b is the same rotation
    EXPECT_NEAR(Angle(b, b), 0, 1e-6f);
    // The cosine of half this angle rounds to 1 in a float, so an angle taken from the arc cosine
    // of the dot product would come out as 0 and fail.
    EXPECT_NEAR(Angle(kIdentity, AngleAxis(0.01f, Dir3::up)), 0.01f, 1e-4f);
    EXPECT_LT(Angle(Slerp(a, b, 0.5f), Euler({0, 45, 0})), 1e-2f);
    EXPECT_LT(Angle(Slerp(a, -b, 0.25f), Euler({0, 22.5f, 0})), 1e-2f);
    // The factor is clamped, so 2 stops at b; below, Lerp with -1 stays at a.
    EXPECT_LT(Angle(Slerp(a, b, 2), b), 1e-2f);
    // Halfway along, a straight blend and an even turn agree by symmetry, so Lerp can be held to
    // 45 degrees here.
    EXPECT_LT(Angle(Lerp(a, -b, 0.5f), Euler({0, 45, 0})), 1e-2f);
    EXPECT_LT(Angle(Lerp(a, b, -1), a), 1e-2f);
    ExpectNear(Inverse(b) * (b * Vec3(1, 2, 3)), {1, 2, 3});
}

// --- Vec3 stepping ----------------------------------------------------------------------------

TEST(VectorMath, MoveTowardsArrivesExactly) {
    const Vec3 target{3, -4, 12};  // 13 away
    Vec3 p{0, 0, 0};
    int steps = 0;
    while (p != target && steps < 100) {
        p = MoveTowards(p, target, 5);
        ++steps;
    }
    // The gap shrinks from 13 to 8 to 3, and the third step covers the rest.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(MoveTowards(p, target, 5), target);
    ExpectNear(MoveTowards(Vec3(0), {10, 0, 0}, 4), {4, 0, 0});
    // The step equals the distance exactly, which must count as arriving.
    EXPECT_EQ(MoveTowards(Vec2(0, 0), Vec2(3, 4), 5), Vec2(3, 4));
    EXPECT_NEAR(glm::length(MoveTowards(Vec2(0, 0), Vec2(3, 4), 2)), 2, 1e-5f);
}

struct VecStepCase {
    Vec3 from, to;
    // Two separate limits for each step: how far the direction may turn, and how much the length
    // may change.
    float maxRadians, maxMagnitude;
};
class VecRotateTowards : public ::testing::TestWithParam<VecStepCase> {};

TEST_P(VecRotateTowards, TurnsAndResizesWithinLimitsThenLands) {
    const VecStepCase c = GetParam();
    Vec3 v = c.from;
    int steps = 0;
    while (v != c.to && steps < 1000) {
        const Vec3 next = RotateTowards(v, c.to, c.maxRadians, c.maxMagnitude);
        // Angle answers in degrees while the limit is in radians, hence the conversion.
        ASSERT_LE(Angle(v, next), c.maxRadians * Mathf::Rad2Deg + 1e-2f) << "step " << steps;
        ASSERT_LE(std::fabs(glm::length(next) - glm::length(v)), c.maxMagnitude + 1e-4f) << "step " << steps;
        // Turns the full step until the target is within reach, never past it.
        const float expected = std::max(0.0f, Angle(v, c.to) - c.maxRadians * Mathf::Rad2Deg);
        // Angle is 0 when either vector is zero, so the row that starts from zero expects no turn
        // and only has to grow from length 0 to 3.
        ASSERT_NEAR(Angle(next, c.to), expected, 1e-2f) << "step " << steps;
        v = next;
        ++steps;
    }
    // Direction and length must both arrive before the loop ends. In the opposite row the half
    // turn takes 16 steps of 0.2 radians, while the length from 2 to 5 needs at least six.
    EXPECT_EQ(v, c.to);
}
// For opposite vectors the cross product that would give the turning axis is zero, so another
// perpendicular axis has to serve or the vector could not turn.
INSTANTIATE_TEST_SUITE_P(Table, VecRotateTowards,
                         ::testing::Values(VecStepCase{{0, 0, 1}, {1, 0, 0}, 0.1f, 1},
                                           VecStepCase{{0, 0, 2}, {0, 0, -5}, 0.2f, 0.5f},  // opposite
                                           VecStepCase{{1, 1, 1}, {-2, 0.5f, 3}, 0.05f, 0.01f},
                                           VecStepCase{{0, 0, 0}, {0, 3, 0}, 0.1f, 1},
                                           VecStepCase{{0, 0, 1}, {0, 0, 4}, 0.1f, 1}));

struct Vec3DampCase {
    Vec3 start, target;
    float startSpeed;  // along the way to the target; fast enough and the spring would overshoot
    float maxSpeed;
};
class Vec3SmoothDamp : public ::testing::TestWithParam<Vec3DampCase> {};

TEST_P(Vec3SmoothDamp, ConvergesWithoutOvershoot) {
    const Vec3DampCase c = GetParam();
    Vec3 p = c.start;
    // SmoothDamp updates this velocity on each call, so the same variable has to be passed from
    // frame to frame.
    Vec3 velocity = Normalized(c.target - p) * c.startSpeed;
    float lastGap = Distance(p, c.target);
    const float dt = 1.0f / 60;
    // 300 frames are 5 seconds, over twelve smoothing times. The limited rows are about 9.9 units
    // from their target and need some 1.25 seconds at a speed of 8.
    for (int i = 0; i < 300; ++i) {
        const Vec3 prev = p;
        p = SmoothDamp(p, c.target, velocity, 0.4f, c.maxSpeed, dt);
        const float gap = Distance(p, c.target);
        ASSERT_LE(gap, lastGap + 1e-5f) << "frame " << i;
        // The gaps before and after a step point the same way until the target is passed; then
        // they oppose each other and the product turns negative.
        ASSERT_GE(glm::dot(c.target - prev, c.target - p), -1e-6f) << "overshot on frame " << i;
        if (c.startSpeed <= c.maxSpeed) {
            ASSERT_LE(Distance(prev, p) / dt, c.maxSpeed * 1.01f) << "too fast on frame " << i;
        }
        lastGap = gap;
    }
    ExpectNear(p, c.target, 1e-2f);
}
INSTANTIATE_TEST_SUITE_P(Table, Vec3SmoothDamp,
                         ::testing::Values(Vec3DampCase{{-2, 1, 4}, {5, 0, -3}, 0, 8},
                                           Vec3DampCase{{-2, 1, 4}, {5, 0, -3}, 6, 8},
                                           Vec3DampCase{{0, 0, 0}, {1, 2, 0}, 40, Mathf::Infinity}));

// --- Vector utilities -------------------------------------------------------------------------

TEST(VectorMath, ProjectionsReflectionAndLengths) {
    // The length of the second vector does not matter: projecting on (0, 5, 0) just keeps the y
    // part. A zero vector gives zero.
    ExpectNear(Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0});
    ExpectNear(Project({2, 3, 4}, Vec3(0)), Vec3(0));
    ExpectNear(ProjectOnPlane({2, 3, 4}, {0, 2, 0}), {2, 0, 4});
    ExpectNear(Reflect({1, -1, 0}, Dir3::up), {1, 1, 0});
    // The length is 50, so each component is scaled by 5 / 50.
    ExpectNear(ClampMagnitude({0, 30, 40}, 5), {0, 3, 4});
    ExpectNear(ClampMagnitude({0, 1, 1}, 5), {0, 1, 1});
    EXPECT_NEAR(glm::length(ClampMagnitude(Vec2(6, 8), 2)), 2, 1e-5f);
    // A vector already within the limit comes back unchanged, bit for bit, hence the exact
    // compare.
    EXPECT_EQ(ClampMagnitude(Vec2(0.3f, 0.4f), 2), Vec2(0.3f, 0.4f));
    EXPECT_FLOAT_EQ(Distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5);
    EXPECT_FLOAT_EQ(Distance(Vec2(1, 1), Vec2(4, 5)), 5);
    EXPECT_FLOAT_EQ(Magnitude(Vec3(0, 3, 4)), 5);
    EXPECT_FLOAT_EQ(SqrMagnitude(Vec3(0, 3, 4)), 25);
    ExpectNear(Scale({1, 2, 3}, {4, 5, -1}), {4, 10, -3});
    ExpectNear(Lerp(Vec3(0), Vec3(10), 1.5f), Vec3(10));
    ExpectNear(LerpUnclamped(Vec3(0), Vec3(10), 1.5f), Vec3(15));
    EXPECT_EQ(Lerp(Vec2(0, 0), Vec2(2, 4), 0.5f), Vec2(1, 2));
}

TEST(VectorMath, NormalizedGivesZeroForZeroAndTinyVectors) {
    EXPECT_EQ(Normalized(Vec3(0)), Vec3(0));
    // Lengths this small count as zero, since dividing by them would blow rounding noise up into a
    // direction; 1e-3 is still normalised. Callers cannot assume that the result has length 1.
    EXPECT_EQ(Normalized(Vec3(1e-7f, 0, 0)), Vec3(0));
    EXPECT_EQ(Normalized(Vec2(0, 1e-8f)), Vec2(0));
    ExpectNear(Normalized(Vec3(0, 0, 1e-3f)), Dir3::forward);
    ExpectNear(Normalized(Vec3(3, 0, 4)), {0.6f, 0, 0.8f});
    EXPECT_NEAR(glm::length(Normalized(Vec2(-5, 2))), 1, 1e-6f);
}

TEST(VectorMath, TrsScalesThenRotatesThenTranslates) {
    const Vec3 pos{1, 2, 3};
    const Quat rot = Euler({0, 90, 0});
    // Unequal scales make a wrong order visible: rotating (0, 0, 1) first and scaling afterwards
    // would give (2, 0, 0) instead of (4, 0, 0).
    const Vec3 scale{2, 3, 4};
    const Mat4 m = TRS(pos, rot, scale);
    for (const Vec3& p : {Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 1), Vec3(-2, 5, 0.5f)}) {
        // The fourth component of 1 lets the translation apply, and scale * p multiplies component
        // by component.
        ExpectNear(Vec3(m * Vec4(p, 1)), pos + rot * (scale * p));
    }
    // A point one unit ahead lands one unit to the right of pos, scaled by z.
    ExpectNear(Vec3(m * Vec4(0, 0, 1, 1)), pos + Vec3(4, 0, 0));
}

}  // namespace
}  // namespace rezo
