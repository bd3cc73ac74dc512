#include "engine/math/random.h"

#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
// The stream: any odd constant. Fixed, so a seed alone names a sequence.
constexpr uint64_t kIncrement = 1442695040888963407ull;

}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
    // Stir the seed in between two steps so that nearby seeds start far apart.
    state_ = 0;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    // Linear congruential step; the output is the old state's high bits, xor-folded and rotated by
    // its top five bits.
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto folded = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (folded >> rot) | (folded << ((0u - rot) & 31u));
}

int Random::Range(int min, int max) {
    if (min >= max) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the few lowest draws that would make `r % span` favour small values.
    const uint32_t threshold = (0u - span) % span;
    for (;;) {
        const uint32_t r = NextUInt();
        if (r >= threshold) return static_cast<int>(static_cast<int64_t>(min) + r % span);
    }
}

float Random::Range(float min, float max) {
    const float t = Value();
    // Weighted form: exact at both ends and no overflow for far-apart bounds; the clamp absorbs
    // rounding in between.
    const float v = min * (1.0f - t) + max * t;
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::ValueBelowOne() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

Vec2 Random::InsideUnitCircle() {
    // Rejection from the enclosing square keeps the spread uniform; about 79% of tries land.
    for (;;) {
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    // Points inside the ball, pushed out to its surface; those near the centre have too little
    // direction left to normalise well.
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float sqr = glm::dot(p, p);
        if (sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Quat Random::Rotation() {
    // Uniform over rotations: two angles and a split of the quaternion's length between its halves.
    const float u1 = Value();
    const float a1 = 2.0f * Mathf::PI * ValueBelowOne();
    const float a2 = 2.0f * Mathf::PI * ValueBelowOne();
    const float s1 = std::sqrt(1.0f - u1);
    const float s2 = std::sqrt(u1);
    return glm::normalize(Quat(s2 * std::cos(a2), s1 * std::sin(a1), s1 * std::cos(a1), s2 * std::sin(a2)));
}

bool Random::Chance(float percent) { return ValueBelowOne() * 100.0f < percent; }

namespace {
// The world stream starts elsewhere in the sequence than the play stream of the same seed.
uint64_t WorldSeed(uint64_t seed) { return seed ^ 0x9e3779b97f4a7c15ull; }
}  // namespace

namespace {
uint64_t gInitialSeed = 0;
}  // namespace

uint64_t Random::initialSeed() { return gInitialSeed; }

void Random::InitState(uint64_t seed) {
    gInitialSeed = seed;
    Global().Seed(seed);
    World().Seed(WorldSeed(seed));
}

Random& Random::Global() {
    static Random global(0);
    return global;
}

Random& Random::World() {
    static Random world(WorldSeed(0));
    return world;
}

}  // namespace rezo
