#pragma once
// The trace's "player" section: the player's position and yaw, when a player exists.

#include "engine/app/trace_writer.h"

namespace rezo {

void AddPlayerTraceSection(TraceWriter& trace);

}  // namespace rezo
