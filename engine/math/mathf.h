#pragma once
// Scalar helpers for gameplay code: clamping, interpolation, angle arithmetic in degrees, damping
// and smooth noise.

#include <cmath>
#include <limits>
#include <type_traits>

namespace rezo {

// Float helpers in the game's units (angles in degrees). All functions are static.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float: `x > Epsilon` reads as "x is not zero", with no tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // The type follows value, so Clamp(health, 0, maxHealth) stays int and Clamp(speed, 0, 1) float.
    template <typename T>
    static constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
        return value < min ? min : (value > max ? max : value);
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // Interpolates from a to b; t is clamped to 0..1.
    static float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static float InverseLerp(float a, float b, float value) {
        return a == b ? 0.0f : Clamp01((value - a) / (b - a));
    }

    // Steps current towards target by at most maxDelta and lands on target exactly.
    // A negative maxDelta moves away from target.
    static float MoveTowards(float current, float target, float maxDelta) {
        return std::fabs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
    }

    // Eases current towards target like a critically damped spring reaching it in about smoothTime
    // seconds, never overshooting it. velocity is the caller's state between calls; maxSpeed caps
    // the speed (pass Mathf::Infinity for none); deltaTime is the frame's time step.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    // Wraps t into [0, length): a saw wave.
    static float Repeat(float t, float length) {
        const float r = t - std::floor(t / length) * length;
        // Rounding can land a tiny negative t exactly on length; that is the start of the next lap.
        return r >= length ? 0.0f : (r < 0.0f ? 0.0f : r);
    }
    // Bounces t between 0 and length: a triangle wave.
    static float PingPong(float t, float length) {
        const float r = Repeat(t, length * 2.0f);
        return length - std::fabs(r - length);
    }

    // The shortest signed turn from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Interpolates angles along the shortest way round; t is clamped to 0..1.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // MoveTowards for angles: takes the shortest way round and returns target once within reach.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Equal within a relative tolerance of a few float steps (absolute near zero).
    static bool Approximately(float a, float b) {
        const float scale = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
    }
    template <typename T>
    static constexpr T Min(T a, std::type_identity_t<T> b) {
        return b < a ? b : a;
    }
    template <typename T>
    static constexpr T Max(T a, std::type_identity_t<T> b) {
        return a < b ? b : a;
    }
    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int i) { return i < 0 ? -i : i; }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    // Nearest whole number; halves go to the even neighbour (0.5 -> 0, 1.5 -> 2), as the default
    // floating-point rounding does.
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Smooth 2-D gradient noise, deterministic for a given (x, y). Values lie about 0..1 (they may
    // stray a few hundredths past either end); at whole-number coordinates the value is 0.5.
    static float PerlinNoise(float x, float y);
};

}  // namespace rezo
