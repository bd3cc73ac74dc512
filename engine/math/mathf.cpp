#include "engine/math/mathf.h"

#include <algorithm>
#include <cstdint>

namespace rezo {
namespace {

// Mixes a lattice point into 32 well-spread bits; the same point always gives the same bits.
uint32_t HashLattice(int64_t ix, int64_t iy) {
    uint32_t h = static_cast<uint32_t>(ix) * 0x8da6b343u ^ static_cast<uint32_t>(iy) * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Dot product of the lattice point's gradient with the offset (dx, dy) from that point. The
// gradients are the eight unit directions 45 degrees apart.
float LatticeGradient(int64_t ix, int64_t iy, float dx, float dy) {
    constexpr float kDiag = 0.70710678f;
    constexpr float kGradients[8][2] = {{1, 0},         {-1, 0},         {0, 1},          {0, -1},
                                        {kDiag, kDiag}, {kDiag, -kDiag}, {-kDiag, kDiag}, {-kDiag, -kDiag}};
    const float* g = kGradients[HashLattice(ix, iy) & 7u];
    return g[0] * dx + g[1] * dy;
}

// Quintic ease whose first and second derivatives vanish at 0 and 1, so cells join smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Cheap rational approximation of exp(-omega * dt), accurate for the step sizes of a frame.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float pulledTarget = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = pulledTarget + (change + temp) * decay;

    // The approximation can step past the goal; stop on it instead.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    // Beyond 2^24 floats have no fraction left; the clamp only keeps the integer cast defined.
    const float fx = std::clamp(std::floor(x), -1e18f, 1e18f);
    const float fy = std::clamp(std::floor(y), -1e18f, 1e18f);
    const int64_t ix = static_cast<int64_t>(fx);
    const int64_t iy = static_cast<int64_t>(fy);
    const float dx = x - fx;
    const float dy = y - fy;

    const float n00 = LatticeGradient(ix, iy, dx, dy);
    const float n10 = LatticeGradient(ix + 1, iy, dx - 1.0f, dy);
    const float n01 = LatticeGradient(ix, iy + 1, dx, dy - 1.0f);
    const float n11 = LatticeGradient(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f);

    const float u = Fade(dx);
    const float v = Fade(dy);
    const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    // With unit gradients |n| <= sqrt(1/2); this scale spreads the usual values over 0..1 and keeps
    // the extremes within about 0.03 of it.
    return 0.5f + 0.75f * n;
}

}  // namespace rezo
