#pragma once
// The scientist's laboratory as its designer sets it up inside a boss room: the scientist (a
// stooped man in a lab coat with wild white hair, goggles and a ray gun), Franken (a hulking
// green creature strapped to an operating table), the four tesla coils with their damage zones
// and the marks on the floor that show each zone's reach.

#include "engine/core/game_object.h"
#include "engine/math/types.h"
#include "game/dungeon/module_data.h"

#include <array>
#include <string>

namespace rezo {

class ScientistBoss;

struct ScientistLabDef {
    // Where the scientist stands and faces, relative to the room's centre.
    Vec3 scientistAt{0, 0, 4};
    float yaw = 180;
    // The operating table Franken lies on.
    Vec3 tableAt{0, 0, 9.5f};
    // The coils, each at the middle of its zone.
    std::array<Vec3, 4> coils{Vec3{-8, 0, -6}, Vec3{8, 0, -6}, Vec3{-8, 0, 6}, Vec3{8, 0, 6}};
    // The side of each coil's square zone.
    float zoneSize = 6;
};

// Builds the lab's pieces as children of `parent` (the boss room); returns the scientist.
ScientistBoss& BuildScientistLab(GameObject& parent, const ScientistLabDef& def);

// The roster's room builder: the lab with the scientist where the module's boss entry says.
void BuildScientistInRoom(GameObject& room, const ModuleBoss& boss, const std::string& nextScene);

}  // namespace rezo
