#pragma once
// The trace's "bot" section: the autoplay bot's goal, target, state and rooms stood in, while it
// plays.

#include "engine/app/trace_writer.h"

namespace rezo {

void AddBotTraceSection(TraceWriter& trace);

}  // namespace rezo
