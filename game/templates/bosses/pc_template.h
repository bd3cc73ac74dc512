#pragma once
// The PC boss's arena as its designer sets it up inside a boss room: the machine against the far
// wall (a dark cabinet with cooling fins, cables and a big screen that shows its face), the hole
// that runs over the floor, the eight spiked arms that burst out of it, the eight arm enemies
// standing asleep round the walls, the two cinematic cameras of its cuts, and the room's entry
// sensor.

#include "engine/core/game_object.h"
#include "engine/math/types.h"
#include "game/dungeon/module_data.h"

#include <string>

namespace rezo {

class PCBoss;

struct PCArenaDef {
    // Where the machine stands (its front's foot), relative to the room's centre; it faces -z.
    Vec3 machineAt{0, 0, 15};
    // The inside of the room, for the entry sensor.
    Vec3 inside{35, 3, 35};
};

// Builds the arena's pieces as children of `parent` (the boss room); returns the boss.
PCBoss& BuildPCArena(GameObject& parent, const PCArenaDef& def);

// The roster's room builder: the arena with the machine where the module's boss entry says; its
// defeat loads the end scene, so the room has no way out.
void BuildPCInRoom(GameObject& room, const ModuleBoss& boss, const std::string& nextScene);

}  // namespace rezo
