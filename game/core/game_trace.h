#pragma once
// The game's sections of the headless trace, each written by the part that knows it, in this
// order: "run" (every run-state property), "player" (position and yaw, when a player exists),
// "enemies" (the active damageable objects other than the player), "boss" (name, phase and life,
// while a boss exists), "fight" (on a dungeon floor, the room shut on a fight and whether the
// player stands in the level) and "bot" (the autoplay bot's goal, target, state and rooms stood
// in, while it plays). A part with something to show adds a section of its own: a function that
// adds it, named in the list of game_setup.cpp.

#include "engine/app/trace_writer.h"

namespace rezo {

// The "run" section: the run state.
void AddRunTraceSection(TraceWriter& trace);

}  // namespace rezo
