/*
 * Derives the Out and InOut curves from ease-in functions: Out plays one backwards and upside
 * down, and InOut joins half-size copies of both. Bounce is the exception, written as an ease-out
 * and mirrored to get the ease-in. EvaluateEase clamps progress first, so the helpers work on
 * values from 0 to 1.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rezo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back eases pull past their ends: InBackF dips to about -0.1 near t = 0.42, and
// its Out form overshoots to about 1.1.
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    // n is d squared, so the first arc reaches 1 at t = 1/d. Each later arc is a parabola centred
    // between two hits, dipping to 0.75, 0.9375 and 0.984375 and back at 1 on its edges.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// With InPow2, t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the halves
// meet at 0.5.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) * 0.5f : 1 - in(2 - 2 * t) * 0.5f; }

float InPow2(float t) { return t * t; }
float InPow3(float t) { return t * t * t; }
float InPow4(float t) { return t * t * t * t; }
float InPow5(float t) { return t * t * t * t * t; }
float InSineF(float t) { return 1 - std::cos(t * kPi * 0.5f); }
// The power alone would start at 2^-10, about 0.001, instead of 0.
float InExpoF(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float InCircF(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float InBackF(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float InElasticF(float t) {
    // The start is pinned because the oscillation below is not quite 0 there.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InBounceF(float t) { return 1 - OutBounce(1 - t); }

// With InPow2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float Out(float t, float (*in)(float)) { return 1 - in(1 - t); }

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1) return 1;  // every ease ends exactly on its target
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSineF(t);
        case Ease::OutSine:
            return Out(t, InSineF);
        case Ease::InOutSine:
            return InOut(t, InSineF);
        case Ease::InQuad:
            return InPow2(t);
        case Ease::OutQuad:
            return Out(t, InPow2);
        case Ease::InOutQuad:
            return InOut(t, InPow2);
        case Ease::InCubic:
            return InPow3(t);
        case Ease::OutCubic:
            return Out(t, InPow3);
        case Ease::InOutCubic:
            return InOut(t, InPow3);
        case Ease::InQuart:
            return InPow4(t);
        case Ease::OutQuart:
            return Out(t, InPow4);
        case Ease::InOutQuart:
            return InOut(t, InPow4);
        case Ease::InQuint:
            return InPow5(t);
        case Ease::OutQuint:
            return Out(t, InPow5);
        case Ease::InOutQuint:
            return InOut(t, InPow5);
        case Ease::InExpo:
            return InExpoF(t);
        case Ease::OutExpo:
            return Out(t, InExpoF);
        case Ease::InOutExpo:
            return InOut(t, InExpoF);
        case Ease::InCirc:
            return InCircF(t);
        case Ease::OutCirc:
            return Out(t, InCircF);
        case Ease::InOutCirc:
            return InOut(t, InCircF);
        case Ease::InBack:
            return InBackF(t);
        case Ease::OutBack:
            return Out(t, InBackF);
        case Ease::InOutBack:
            return InOut(t, InBackF);
        case Ease::InElastic:
            return InElasticF(t);
        case Ease::OutElastic:
            return Out(t, InElasticF);
        case Ease::InOutElastic:
            return InOut(t, InElasticF);
        case Ease::InBounce:
            return InBounceF(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounceF);
    }
    // A value outside the enum ends up here and behaves as linear.
    return t;
}

}  // namespace rezo
