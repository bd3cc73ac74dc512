#pragma once
// How the game's trace sections write numbers and positions: rounded to four decimals, so that a
// trace reads the same wherever the run was made.

#include "engine/app/trace_writer.h"
#include "engine/math/types.h"

#include <cmath>

namespace rezo {

inline double TraceRound(double v) { return std::round(v * 1e4) / 1e4; }

inline TraceWriter::Json TracePosition(const Vec3& p) {
    return TraceWriter::Json::array({TraceRound(p.x), TraceRound(p.y), TraceRound(p.z)});
}

}  // namespace rezo
