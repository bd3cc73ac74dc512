#pragma once
// Module templates: turn a module read from data/modules/ into a recipe the dungeon generator
// instantiates (exits first, then footprint, the batched geometry of floors, walls and props,
// lights, minimap markers, wall slots, weapon stands, improvement pickups, spawners, placed
// enemies, traps, sensor).

#include "engine/core/template.h"
#include "game/dungeon/floor_look.h"
#include "game/dungeon/module_data.h"

#include <map>
#include <string>
#include <vector>

namespace rezo {

struct NPCData;

// What every module of a floor shares: the wall piece and door, the enemies by kind, the weapons
// a treasure room can display.
struct ModuleParts {
    TemplateRef wallPiece;
    TemplateRef door;
    std::vector<TemplateRef> enemies;
    // The enemies module files may stand in a room, by kind (the shooter, the flyer, ...); a
    // kind missing here is left out.
    std::map<EnemyKind, TemplateRef> placedKinds;
    // Which floor the modules are for (1..3): spawners, placed enemies and traps marked for a
    // later floor are left out.
    int floor = 1;
    std::vector<TemplateRef> weapons;
    std::vector<TemplateRef> passives;  // what a treasure room's passive stands offer
    // Where a boss room's way out leads (the end room's trigger goes by the floor's scene).
    std::string nextScene;
    // How the floor dresses every module: colours, tiles, props and lights.
    FloorLook look;
    // What the guide says on the end pad before the floor moves on (the tutorial's closing line).
    NPCData* closingTalk = nullptr;
};

// A wall piece and a door for doorways of the width the module files use.
TemplateRef MakeWallPieceTemplate(const FloorLook& look = FloorLook());
TemplateRef MakeDoorTemplate(const FloorLook& look = FloorLook());

// `startRoom` puts the root on the placed-module layer at once, as the floor's first room.
TemplateRef MakeModuleTemplate(const ModuleData& data, const ModuleParts& parts, bool startRoom = false);
// Reads data/modules/<name>.json and makes its template.
TemplateRef LoadModuleTemplate(const std::string& name, const ModuleParts& parts, bool startRoom = false);

}  // namespace rezo
