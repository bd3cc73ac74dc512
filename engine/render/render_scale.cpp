/*
 * Holds one process-wide scale that Set bounds and Scaled applies.
 */
#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {
float scale = RenderScale::kMaximum;
}  // namespace

float RenderScale::Get() { return scale; }

// NaN and infinities become full size, since clamp would pass NaN through.
void RenderScale::Set(float s) { scale = std::clamp(std::isfinite(s) ? s : kMaximum, kMinimum, kMaximum); }

int RenderScale::Scaled(int screenPixels) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(screenPixels) * scale)));
}

}  // namespace rezo
