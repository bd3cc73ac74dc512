#pragma once
// The trace's "enemies" section: every active damageable object other than the player, with its
// name and position, and an enemy's kind and life.

#include "engine/app/trace_writer.h"

namespace rezo {

void AddEnemiesTraceSection(TraceWriter& trace);

}  // namespace rezo
