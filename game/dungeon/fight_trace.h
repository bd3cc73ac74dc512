#pragma once
// The trace's "fight" section, on a dungeon floor: the room whose doors are shut on a fight
// (null when none), and whether the player stands over the floor's modules at all.

#include "engine/app/trace_writer.h"

namespace rezo {

void AddFightTraceSection(TraceWriter& trace);

}  // namespace rezo
