#pragma once
// ModuleData: one designer-made dungeon module as read from data/modules/*.json (its kind and
// tag, footprint, exits, wall slots, spawners, minimap markers, teleport portals, weapon stands, improvement
// pickups, solid blocks, point lights and decor props, placed enemies and traps).

#include "engine/content/json_reader.h"
#include "engine/math/types.h"
#include "game/bosses/boss_kind.h"
#include "game/enemies/enemy_kinds.h"

#include <map>
#include <optional>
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
    // The first floor (1..3) whose rooms have this spawner; the tutorial counts as floor 1.
    int fromFloor = 1;
};

// An enemy the designer stands at a spot of the room (kinds the spawner table has no tag for,
// such as the shooter and the flyer): hidden with the room's spawned enemies and woken with them.
struct ModulePlacedEnemy {
    EnemyKind kind = EnemyKind::Shooter;
    ModulePose pose;
    int fromFloor = 1;
};

enum class TrapKind { Spikes, DamageZone };

// A hazard on the floor: a spike trap that rises every `every` seconds, or a damage zone.
struct ModuleTrap {
    TrapKind kind = TrapKind::Spikes;
    ModulePose pose;
    // Width (x) and depth (z) of the hurting area.
    Vec2 size{2, 2};
    float every = 3;
    float damage = 40;
    int fromFloor = 1;
};

// A solid box of floor or wall geometry (drawn and collided), on layer "Ground" or "Wall".
struct ModuleBlock {
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    std::string layer = "Ground";
    Color color{0.5f, 0.5f, 0.5f, 1};
};

// A point light of the module (the renderer lights each draw with at most four).
struct ModuleLight {
    Vec3 position{0, 2.5f, 0};
    Color color = Color::white;
    float range = 10;
    float intensity = 1;
};

enum class PropKind { Pillar, Crate, Barrel, LampPost, Console, Pipe, Planter, Rubble, Strip, Panel, Vat, Brazier };

// The kinds by their names in the module files ("pillar", "lampPost", ...).
const std::map<std::string, PropKind>& PropKindNames();
const std::vector<std::string>& PropKindNameList();
// Flat or low decor is walked over; everything else stands in the way.
bool PropIsSolidByDefault(PropKind kind);

// A piece of decor standing in the module. Solid props collide on the Wall layer, so the
// navigation mesh bakes around them.
struct ModuleProp {
    PropKind kind = PropKind::Crate;
    ModulePose pose;
    float scale = 1;
    // The prop's accent (its glow, or its body for plain props); the kind's own when unset.
    std::optional<Color> color;
    // Strips and panels: their full size; other kinds have a fixed shape.
    Vec3 size{0, 0, 0};
    bool solid = true;
    // The conversation file (data/dialogue/) whose lines the prop says in a chat bubble when the
    // player comes near; empty for a silent prop.
    std::string bubble;
};

// An improvement pickup: 0 life, 1 speed, 2 damage.
struct ModuleImprovement {
    Vec3 position{0, 0, 0};
    int improve = 0;
};

// The boss a boss room holds: which one, where it stands and faces, and where the way out shows
// once it is dead.
struct ModuleBoss {
    BossKind kind = BossKind::Beetle;
    ModulePose pose;
    Vec3 wayOut{0, 0, 0};
};

// The golden egg a treasure room holds on one floor, and where its portal (to the floor's boss
// arena) shows once it is broken.
struct ModuleGoldenEgg {
    Vec3 position{0, 0, 0};
    Vec3 portal{0, 0, 0};
    int floor = 2;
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
    std::vector<ModulePlacedEnemy> placedEnemies;
    std::vector<ModuleTrap> traps;
    int minEnemies = 0;
    int maxEnemies = 0;
    std::vector<Vec3> markers;
    std::vector<Vec3> weaponStands;
    std::vector<Vec3> passiveStands;
    // Teleport portals: the map's portal markers put the player on them.
    std::vector<Vec3> portals;
    std::vector<ModuleImprovement> improvements;
    std::vector<ModuleBlock> blocks;
    std::vector<ModuleLight> lights;
    std::vector<ModuleProp> props;
    std::optional<ModuleBoss> boss;
    std::optional<ModuleGoldenEgg> goldenEgg;
};

// At most this many point lights per module: the renderer lights a draw with four.
inline constexpr int kMaxModuleLights = 4;
// A solid prop keeps this far (on the ground, from its edge) from the middle of every doorway,
// and kSpotClearance from spawn points, weapon stands and improvement pickups.
inline constexpr float kDoorwayClearance = 8.0f;
inline constexpr float kSpotClearance = 1.5f;
// The radius of a teleport portal's pad.
inline constexpr float kPortalRadius = 1.5f;

// The box a prop occupies in its own space (scale applied), its base on the floor: the
// collider of a solid prop and the room it needs.
Vec3 PropExtent(const ModuleProp& prop);

// Reads one module; a bad file is a ContentError naming the file, field and problem.
ModuleData ReadModuleData(JsonReader& reader, const std::string& name);
// Reads data/modules/<name>.json.
ModuleData LoadModuleData(const std::string& name);

}  // namespace rezo
