#pragma once
// The game's sections of the headless trace: "run" (every run-state property), "player"
// (position and yaw, when a player exists), "enemies" (the active damageable objects other
// than the player), "boss" (name, phase and life, while a boss exists) and "bot" (the autoplay
// bot's goal, target, state and rooms stood in, while it plays).

#include "engine/app/trace_writer.h"

namespace rezo {

void AddGameTraceSections(TraceWriter& trace);

}  // namespace rezo
