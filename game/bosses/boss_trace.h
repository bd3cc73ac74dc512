#pragma once
// The trace's "boss" section: the boss's name, phase and life, while a boss exists (of two on a
// floor, the one whose fight is on), and "egg" (life, broken) on a floor with the golden egg.

#include "engine/app/trace_writer.h"

namespace rezo {

void AddBossTraceSection(TraceWriter& trace);

}  // namespace rezo
