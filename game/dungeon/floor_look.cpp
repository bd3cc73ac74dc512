/*
 * Gives a floor its colours, sun, pattern and prop choices from a JSON description. ForFloor loads
 * and caches a look through ReadFloorLook, and SetActive makes one current for readers of Active.
 * Restyle then recolours a copy of a module's data and swaps or drops its props, while
 * ApplyToScene writes the ambient and fog colours to the render settings. Both work on the look
 * they are called on, not on the active one.
 */
#include "game/dungeon/floor_look.h"

#include "engine/content/asset_library.h"
#include "engine/render/light.h"

#include <map>
#include <vector>

namespace rezo {

namespace {

// Moves each channel from a towards b by the share t and keeps the alpha of a: 0.2 towards 1.0 at
// t 0.25 gives 0.4.
Color Blend(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// The kinds whose designer colour is their glow (the others': their body).
bool GlowAccent(PropKind kind) {
    switch (kind) {
        case PropKind::Pillar:
        case PropKind::Barrel:
        case PropKind::LampPost:
        case PropKind::Console:
        case PropKind::Pipe:
        case PropKind::Strip:
        case PropKind::Vat:
        case PropKind::Brazier: return true;
        default: return false;
    }
}

// Holds the one shared look, default-constructed on first use until SetActive replaces it.
FloorLook& ActiveLook() {
    static FloorLook look;
    return look;
}

}  // namespace

Color FloorLook::Floor(const Color& c) const { return Blend(c, floorColor, floorBlend); }
Color FloorLook::Wall(const Color& c) const { return Blend(c, wallColor, wallBlend); }
Color FloorLook::Glow(const Color& c) const { return Blend(c, glowColor, glowBlend); }
Color FloorLook::Prop(const Color& c) const { return Blend(c, propColor, propBlend); }
Color FloorLook::WallCap(const Color& wall) const { return Blend(wall, Color::white, 0.45f); }

ModuleData FloorLook::Restyle(const ModuleData& data) const {
    ModuleData out = data;
    for (ModuleBlock& b : out.blocks) b.color = b.layer == "Wall" ? Wall(b.color) : Floor(b.color);
    for (ModuleLight& l : out.lights) l.color = Glow(l.color);
    std::vector<ModuleProp> props;
    for (ModuleProp p : out.props) {
        // Hiding tests the kind before any swap, so a prop swapped into a hidden kind still
        // appears.
        if (hiddenProps.count(p.kind)) continue;
        // A talking prop (the start room's console) stays what its lines say it is.
        const auto swap = propSwaps.find(p.kind);
        if (swap != propSwaps.end() && p.bubble.empty()) p.kind = swap->second;
        if (p.color) {
            // The kind after the swap decides which tint applies. Props without a colour of their
            // own pass through untinted.
            p.color = p.kind == PropKind::Panel ? Floor(*p.color) : GlowAccent(p.kind) ? Glow(*p.color) : Prop(*p.color);
        }
        props.push_back(p);
    }
    out.props = std::move(props);
    return out;
}

void FloorLook::ApplyToScene() const {
    RenderSettings& rs = RenderSettings::Get();
    rs.ambientSky = sky;
    rs.ambientGround = ground;
    rs.fogColor = fog;
}

FloorLook ReadFloorLook(JsonReader& r, const std::string& name) {
    FloorLook look;
    look.name = name;
    look.sky = r.ColorValue("sky");
    look.ground = r.ColorValue("ground");
    look.fog = r.ColorValue("fog");
    {
        JsonReader sun = r.Object("sun");
        look.sunColor = sun.ColorValue("color");
        look.sunIntensity = sun.Float("intensity", 0, 4);
        look.sunAngles = {sun.Float("pitch", 10, 90), sun.Float("yaw", -360, 360)};
        sun.Finish();
    }
    const std::string pattern = r.Enum("pattern", {"tiles", "plates", "grid"});
    look.pattern = pattern == "plates" ? FloorPattern::Plates : pattern == "grid" ? FloorPattern::Grid : FloorPattern::Tiles;
    auto blended = [&r](const std::string& field, Color& color, float& blend) {
        JsonReader o = r.Object(field);
        color = o.ColorValue("color");
        blend = o.Float("blend", 0, 1);
        o.Finish();
    };
    blended("floor", look.floorColor, look.floorBlend);
    {
        JsonReader o = r.Object("walls");
        look.wallColor = o.ColorValue("color");
        look.wallBlend = o.Float("blend", 0, 1);
        look.wallGloss = o.OptionalFloat("gloss", 0, 0, 1);
        o.Finish();
    }
    look.doorColor = r.ColorValue("doors");
    blended("glow", look.glowColor, look.glowBlend);
    blended("props", look.propColor, look.propBlend);
    if (std::optional<JsonReader> swaps = r.OptionalObject("propSwaps")) {
        // Here from is the name of the kind being replaced and to is that same kind as an enum
        // value; the replacement is into.
        for (const auto& [from, to] : PropKindNames()) {
            if (!swaps->Has(from)) continue;
            const std::string target = swaps->Enum(from, PropKindNameList());
            const PropKind into = PropKindNames().at(target);
            ModuleProp a, b;
            a.kind = to;
            b.kind = into;
            // Compares the extents of two props that have only their kind set. Width and depth may
            // not grow beyond a tiny rounding allowance, while height is not compared: 0.5 to 0.6
            // in x is refused.
            const Vec3 was = PropExtent(a), now = PropExtent(b);
            if (a.kind == PropKind::Strip || a.kind == PropKind::Panel || b.kind == PropKind::Strip || b.kind == PropKind::Panel)
                swaps->Fail(from, "strips and panels follow their size and are not swapped");
            if (now.x > was.x + 1e-4f || now.z > was.z + 1e-4f)
                swaps->Fail(from, "a " + target + " is wider than a " + from + ", so it could block a doorway the module keeps clear");
            look.propSwaps[to] = into;
        }
        swaps->Finish();
    }
    for (const std::string& hidden : r.Strings("hiddenProps", true)) {
        const auto found = PropKindNames().find(hidden);
        // Fail must not return here, since found is dereferenced below.
        if (found == PropKindNames().end()) r.Fail("hiddenProps", "\"" + hidden + "\" is not a prop kind");
        ModuleProp p;
        p.kind = found->second;
        if (PropIsSolidByDefault(p.kind)) r.Fail("hiddenProps", "only props walked over can be left out, not a " + hidden);
        look.hiddenProps.insert(found->second);
    }
    r.Finish();
    return look;
}

FloorLook FloorLook::ForFloor(int floor) {
    static std::map<int, FloorLook> loaded;
    // Floors outside 1 to 3 use the nearest one: 0 reads floor_1 and 7 reads floor_3. Each file is
    // read once and kept, and callers get a copy, so changing theirs leaves the cache alone.
    const int n = floor < 1 ? 1 : floor > 3 ? 3 : floor;
    auto it = loaded.find(n);
    if (it == loaded.end()) {
        const std::string name = "floor_" + std::to_string(n);
        JsonReader reader = JsonReader::Load(DataPath("floors/" + name + ".json"));
        it = loaded.emplace(n, ReadFloorLook(reader, name)).first;
    }
    return it->second;
}

const FloorLook& FloorLook::Active() { return ActiveLook(); }
// Assigns into the shared object, so a reference obtained earlier from Active shows the new look
// too.
void FloorLook::SetActive(const FloorLook& look) { ActiveLook() = look; }

}  // namespace rezo
