#pragma once
// FloorLook: how one dungeon floor looks, read from data/floors/floor_<n>.json: its sky, sun and
// fog, the pattern and colour of its floor tiles, its walls and doors, the colour of its neon and
// lamps, and the props it swaps in for the module files' own. The module files stay the same on
// every floor; a floor's look restyles each module as the floor builds it, so every floor reads
// as its own place.

#include "engine/content/json_reader.h"
#include "engine/math/types.h"
#include "game/dungeon/module_data.h"

#include <map>
#include <set>
#include <string>

namespace rezo {

// The picture on a floor's tiles (its colour comes from the floor's colour).
enum class FloorPattern { Tiles, Plates, Grid };

struct FloorLook {
    std::string name;  // the file's name, "floor_1"
    // The sky's and the ground's ambient light, and the fog the far floor fades into.
    Color sky{0.42f, 0.46f, 0.58f, 1};
    Color ground{0.20f, 0.17f, 0.16f, 1};
    Color fog{0.06f, 0.07f, 0.10f, 1};
    Color sunColor{1.0f, 0.96f, 0.88f, 1};
    float sunIntensity = 1.1f;
    Vec2 sunAngles{55, -35};  // pitch, yaw in degrees
    FloorPattern pattern = FloorPattern::Tiles;
    // A module's colours are blended towards the floor's by the blend (0: the module's own,
    // 1: the floor's alone), so rooms keep a little of their own colour.
    Color floorColor{0.5f, 0.5f, 0.5f, 1};
    float floorBlend = 0;
    Color wallColor{0.46f, 0.42f, 0.52f, 1};
    float wallBlend = 0;
    float wallGloss = 0;
    Color doorColor{0.95f, 0.45f, 0.15f, 1};
    // Neon strips, glowing bands, screens, bulbs and the module's point lights.
    Color glowColor{0.2f, 0.9f, 1.0f, 1};
    float glowBlend = 0;
    // The bodies of crates, planters' plants and rubble.
    Color propColor{0.58f, 0.42f, 0.24f, 1};
    float propBlend = 0;
    // Props of one kind built as another on this floor (never one wider than the first, so the
    // module files' clearances hold), and flat props this floor leaves out.
    std::map<PropKind, PropKind> propSwaps;
    std::set<PropKind> hiddenProps;

    Color Floor(const Color& c) const;
    Color Wall(const Color& c) const;
    Color Glow(const Color& c) const;
    Color Prop(const Color& c) const;
    // The lighter rim along a wall's top, which draws the room's outline from above.
    Color WallCap(const Color& wall) const;

    // The module as this floor builds it: colours blended, props swapped or left out, lights tinted.
    ModuleData Restyle(const ModuleData& data) const;

    // Puts this floor's sky, ambient light and fog into the scene's render settings.
    void ApplyToScene() const;

    // data/floors/floor_<n>.json (1..3); the tutorial counts as floor 1.
    static FloorLook ForFloor(int floor);
    // The look of the floor being built (set by the floor's scene): what a module built outside
    // the module files (a boss's arena) dresses itself in.
    static const FloorLook& Active();
    static void SetActive(const FloorLook& look);
};

FloorLook ReadFloorLook(JsonReader& r, const std::string& name);

}  // namespace rezo
