/*
 * Samples a curve at one time by finding the two keys around it and blending their values.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace rezo {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The early returns leave t strictly between the first and last key, so hi is a real key with
    // another before it. Keys must be in time order.
    const auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float span = b.time - a.time;
    float s = span > 0 ? (t - a.time) / span : 1.0f;
    switch (interpolation) {
        case CurveInterpolation::Constant:
            return a.value;
        case CurveInterpolation::Smooth:
            s = s * s * (3 - 2 * s);
            break;
        case CurveInterpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * s;
}

}  // namespace rezo
