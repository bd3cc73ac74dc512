#pragma once
// ModuleData: one designer-made dungeon module as read from data/modules/*.json (its kind and
// tag, footprint, exits, wall slots, spawners, minimap markers, weapon stands and solid blocks).

#include "engine/content/json_reader.h"
#include "engine/math/types.h"

#include <string>
#include <vector>

namespace rezo {

enum class ModuleKind { Room, Hall, Treasure, PreBoss, Boss, End };

// A point with a heading: yaw in degrees from +Z towards +X.
struct ModulePose {
    Vec3 position{0, 0, 0};
    float yaw = 0;
};

struct ModuleWallSlot {
    ModulePose pose;
    // The exit this slot closes or opens, or -1 for a plain wall.
    int exit = -1;
};

struct ModuleSpawner {
    std::string tag;
    std::vector<Vec3> points;
};

// A solid box of floor or wall geometry (drawn and collided), on layer "Ground" or "Wall".
struct ModuleBlock {
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    std::string layer = "Ground";
    Color color{0.5f, 0.5f, 0.5f, 1};
};

struct ModuleData {
    std::string name;
    ModuleKind kind = ModuleKind::Room;
    std::string tag;
    Vec3 footprintCenter{0, 0, 0};
    Vec3 footprintSize{1, 1, 1};
    std::vector<ModulePose> exits;
    std::vector<ModuleWallSlot> walls;
    std::vector<ModuleSpawner> spawners;
    int minEnemies = 0;
    int maxEnemies = 0;
    std::vector<Vec3> markers;
    std::vector<Vec3> weaponStands;
    std::vector<ModuleBlock> blocks;
};

// Reads one module; a bad file is a ContentError naming the file, field and problem.
ModuleData ReadModuleData(JsonReader& reader, const std::string& name);
// Reads data/modules/<name>.json.
ModuleData LoadModuleData(const std::string& name);

}  // namespace rezo
