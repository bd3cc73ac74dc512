#pragma once
// The game's sections of the headless trace: "run" (every run-state property), "player"
// (position and yaw, when a player exists), "enemies" (the active damageable objects other
// than the player) and "boss" (name, phase and life, while a boss exists).

#include "engine/app/trace_writer.h"

namespace rezo {

void AddGameTraceSections(TraceWriter& trace);

}  // namespace rezo
