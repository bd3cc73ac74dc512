/*
 * A module's JSON file is turned into a ModuleData, and rules that span several fields are checked
 * on the way. LoadModuleData reads the text and parses it only if it differs from the last read;
 * ReadModuleData then fills the struct section by section through the small Read helpers. The
 * order of the sections matters: positions are checked against the footprint, wall slots against
 * the exits, and solid props against nearly everything read before them. PropExtent and the prop
 * name table serve both this reading and callers elsewhere.
 */
#include "game/dungeon/module_data.h"

#include "engine/content/asset_library.h"
#include "engine/content/bounded_file.h"
#include "engine/content/content_error.h"
#include "game/core/my_tags.h"
#include "game/dialogue/npc_data.h"
#include "game/dungeon/enemies_generator.h"
#include "game/enemies/enemy_kinds.h"

#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

namespace rezo {

namespace {

ModulePose ReadPose(JsonReader& r) {
    ModulePose p;
    p.position = r.Vector3("position");
    p.yaw = r.OptionalFloat("yaw", 0, -360, 360);
    return p;
}

// The list may be left out, which gives an empty vector.
std::vector<Vec3> ReadPoints(JsonReader& r, const std::string& field) {
    std::vector<Vec3> points;
    for (JsonReader& p : r.Objects(field, true)) {
        points.push_back(p.Vector3("position"));
        p.Finish();
    }
    return points;
}

// These kinds have no built-in measurements, so the file must give their size; the other kinds may
// not have one.
bool Sized(PropKind kind) { return kind == PropKind::Strip || kind == PropKind::Panel; }

// The spawner tags the enemies generator knows, for the message about one it does not.
std::string SpawnerTagList() {
    std::string list;
    const char* const spawnerTags[] = {
        MyTags::SPAWN_01_TAG, MyTags::SPAWN_02_TAG, MyTags::SPAWN_03_TAG, MyTags::SPAWN_04_TAG,
        MyTags::SPAWN_05_TAG, MyTags::SPAWN_06_TAG, MyTags::SPAWN_07_TAG, MyTags::SPAWN_08_TAG,
        MyTags::SPAWN_09_TAG, MyTags::SPAWN_10_TAG, MyTags::SPAWN_11_TAG, MyTags::SPAWN_12_TAG,
        MyTags::SPAWN_13_TAG, MyTags::SPAWN_14_TAG, MyTags::SPAWN_15_TAG, MyTags::SPAWN_16_TAG};
    for (const char* tag : spawnerTags) {
        // Tags that KindOfTag does not know are left out, so the message suggests only tags that
        // would pass the check that failed.
        if (EnemiesGenerator::KindOfTag(tag) < 0) continue;
        list += (list.empty() ? "" : ", ") + std::string(tag);
    }
    return list;
}

// Heights are ignored: points 3 m apart in x and 4 m in z are 5 m apart, whatever their y.
float GroundDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Works in the module's own unturned space, where the file's positions are given. A positive
// margin widens the area: with a footprint 20 m wide centred on 0, x may reach 10, or 11 with a
// margin of 1.
bool InsideFootprint(const ModuleData& m, const Vec3& p, float margin) {
    const Vec3 d = p - m.footprintCenter;
    return std::abs(d.x) <= m.footprintSize.x / 2 + margin && std::abs(d.z) <= m.footprintSize.z / 2 + margin;
}

ModuleLight ReadLight(JsonReader& r, const ModuleData& m) {
    ModuleLight l;
    l.position = r.Vector3("position");
    // A light may sit up to 1 m beyond the footprint's edge. The footprint must already be in `m`
    // when this runs.
    if (!InsideFootprint(m, l.position, 1.0f)) r.Fail("position", "outside the module's footprint");
    l.color = r.OptionalColor("color", l.color);
    l.range = r.OptionalFloat("range", l.range, 0.5f, 40);
    l.intensity = r.OptionalFloat("intensity", l.intensity, 0, 8);
    r.Finish();
    return l;
}

// A solid prop must leave the doorways, spawn points, weapon stands, improvement pickups and the
// end pad clear, so no path and no pickup is ever blocked.
void CheckClearance(JsonReader& r, const ModuleData& m, const ModuleProp& prop) {
    const Vec3 extent = PropExtent(prop);
    // Half the diagonal of the prop's base, a circle that covers it at any yaw, so the yaw need
    // not be looked at. A crate at scale 1 gives 0.5 * hypot(1.3, 1.3), about 0.92 m.
    const float radius = 0.5f * std::hypot(extent.x, extent.z);
    const Vec3& at = prop.pose.position;
    for (size_t k = 0; k < m.exits.size(); ++k) {
        // Measured from the exit's point to the edge of the prop's circle, not to its centre.
        if (GroundDistance(at, m.exits[k].position) - radius < kDoorwayClearance) {
            r.Fail("position", "a solid prop within " + std::to_string(static_cast<int>(kDoorwayClearance)) + " m of exit " + std::to_string(k) +
                                   " would narrow the doorway");
        }
    }
    // Both circles are taken off the distance between centres, and what is left must be at least
    // kSpotClearance. A crate of radius 0.92 beside a spot of radius 0.5 needs its centre 1.42 m
    // plus that clearance away.
    auto clear = [&](const Vec3& spot, float spotRadius, const std::string& what) {
        if (GroundDistance(at, spot) - radius - spotRadius < kSpotClearance) {
            r.Fail("position", "a solid prop stands on " + what);
        }
    };
    // Spawners count here whatever floor they start on, since the same prop stands in the module
    // on every floor.
    for (const ModuleSpawner& s : m.spawners) {
        for (const Vec3& p : s.points) clear(p, 0.5f, "a spawn point");
    }
    for (const ModulePlacedEnemy& e : m.placedEnemies) clear(e.pose.position, 0.5f, "a placed enemy");
    for (const Vec3& p : m.weaponStands) clear(p, 0.5f, "a weapon stand");
    for (const Vec3& p : m.passiveStands) clear(p, 0.5f, "a passive stand");
    for (const Vec3& p : m.portals) clear(p, kPortalRadius, "a teleport portal");
    for (const ModuleImprovement& i : m.improvements) clear(i.position, 0.5f, "an improvement pickup");
    // An end module has no field for its pad; the footprint's centre stands for it, with a radius
    // of 2 m.
    if (m.kind == ModuleKind::End) clear(m.footprintCenter, 2.0f, "the end pad");
    if (m.goldenEgg) {
        clear(m.goldenEgg->position, 1.0f, "the golden egg");
        clear(m.goldenEgg->portal, kPortalRadius, "the golden egg's portal");
    }
}

// Left out, it is 1, which means the thing is there on every floor.
int ReadFromFloor(JsonReader& r) { return r.OptionalInt("fromFloor", 1, 1, 3); }

ModulePlacedEnemy ReadPlacedEnemy(JsonReader& r, const ModuleData& m) {
    ModulePlacedEnemy e;
    std::vector<std::string> kinds;
    for (EnemyKind kind : kEnemyKinds) kinds.emplace_back(EnemyKindName(kind));
    // The names offered come from kEnemyKinds, and the lookup's result is used unchecked, so
    // EnemyKindNamed must know every name that EnemyKindName gives.
    e.kind = *EnemyKindNamed(r.Enum("kind", kinds));
    e.pose = ReadPose(r);
    if (!InsideFootprint(m, e.pose.position, 0)) r.Fail("position", "outside the module's footprint");
    e.fromFloor = ReadFromFloor(r);
    r.Finish();
    return e;
}

ModuleTrap ReadTrap(JsonReader& r, const ModuleData& m) {
    ModuleTrap t;
    t.kind = r.Enum("kind", {"spikes", "damageZone"}) == "spikes" ? TrapKind::Spikes : TrapKind::DamageZone;
    t.pose = ReadPose(r);
    if (!InsideFootprint(m, t.pose.position, 0)) r.Fail("position", "outside the module's footprint");
    // Without a size the trap keeps ModuleTrap's default. Here x is the width and y the depth.
    if (r.Has("size")) {
        t.size = r.Vector2("size");
        if (t.size.x < 1 || t.size.x > 16 || t.size.y < 1 || t.size.y > 16) r.Fail("size", "width and depth must be 1..16 m");
    }
    if (t.kind == TrapKind::Spikes) {
        t.every = r.OptionalFloat("every", t.every, 0.5f, 30);
        t.damage = r.OptionalFloat("damage", t.damage, 0, 1000);
    } else {
        // A damage zone that sets either field is refused rather than having the value ignored, so
        // the file's writer learns that it would do nothing.
        for (const char* field : {"every", "damage"}) {
            if (r.Has(field)) r.Fail(field, "only spike traps take it (a damage zone hurts 25 per physics step)");
        }
    }
    t.fromFloor = ReadFromFloor(r);
    r.Finish();
    return t;
}

ModuleProp ReadProp(JsonReader& r, const ModuleData& m) {
    ModuleProp prop;
    // The list of names and the map are built from one table, so a name accepted from the list is
    // always found by `at`.
    prop.kind = PropKindNames().at(r.Enum("kind", PropKindNameList()));
    prop.pose = ReadPose(r);
    if (!InsideFootprint(m, prop.pose.position, 0.25f)) r.Fail("position", "outside the module's footprint");
    prop.scale = r.OptionalFloat("scale", 1, 0.25f, 4);
    if (r.Has("color")) prop.color = r.ColorValue("color");
    // The size is read before the clearance check, because PropExtent takes a strip's or panel's
    // measurements from it.
    if (Sized(prop.kind)) {
        prop.size = r.Vector3("size");
        if (prop.size.x <= 0 || prop.size.y <= 0 || prop.size.z <= 0) r.Fail("size", "every side must be above 0");
    } else if (r.Has("size")) {
        r.Fail("size", "only strips and panels take a size");
    }
    // The kind only sets the default. A rubble heap marked solid has to pass the clearance check,
    // and a crate marked not solid skips it.
    prop.solid = r.OptionalBool("solid", PropIsSolidByDefault(prop.kind));
    if (prop.solid) CheckClearance(r, m, prop);
    prop.bubble = r.OptionalString("bubble", "");
    // Looked up while the module is read, so a mistyped dialogue name is reported against this
    // file and field and not found out later in play.
    if (!prop.bubble.empty() && !FindNPCData(prop.bubble, "Engl"))
        r.Fail("bubble", "names \"" + prop.bubble + "\", which is not a file of data/dialogue/");
    r.Finish();
    return prop;
}

}  // namespace

namespace {
// The one place where a prop's name in the files is tied to its kind. A kind missing here cannot
// be named by a module file, and a new one also needs its measurements in PropExtent.
const std::pair<const char*, PropKind> kPropKinds[] = {
    {"pillar", PropKind::Pillar},   {"crate", PropKind::Crate},     {"barrel", PropKind::Barrel},
    {"lampPost", PropKind::LampPost}, {"console", PropKind::Console}, {"pipe", PropKind::Pipe},
    {"planter", PropKind::Planter}, {"rubble", PropKind::Rubble},   {"strip", PropKind::Strip},
    {"panel", PropKind::Panel},     {"vat", PropKind::Vat},         {"brazier", PropKind::Brazier},
};
}  // namespace

const std::map<std::string, PropKind>& PropKindNames() {
    static const std::map<std::string, PropKind> names(std::begin(kPropKinds), std::end(kPropKinds));
    return names;
}

// Kept in the table's order, while the map above is sorted by name. Built once, at the first call.
const std::vector<std::string>& PropKindNameList() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l;
        for (const auto& [name, kind] : kPropKinds) l.emplace_back(name);
        return l;
    }();
    return list;
}

// The low or flat kinds do not block by default, so they may lie in doorways and on spawn points.
bool PropIsSolidByDefault(PropKind kind) {
    return kind != PropKind::Rubble && kind != PropKind::Strip && kind != PropKind::Panel;
}

Vec3 PropExtent(const ModuleProp& prop) {
    // Replaced by every case below; it stands only for a value that no case names.
    Vec3 e{1, 1, 1};
    switch (prop.kind) {
        case PropKind::Pillar: e = {1.4f, 3.0f, 1.4f}; break;
        case PropKind::Crate: e = {1.3f, 1.3f, 1.3f}; break;
        case PropKind::Barrel: e = {0.9f, 1.1f, 0.9f}; break;
        case PropKind::LampPost: e = {0.6f, 3.2f, 0.6f}; break;
        case PropKind::Console: e = {1.8f, 1.2f, 0.9f}; break;
        case PropKind::Pipe: e = {4.0f, 0.9f, 0.7f}; break;
        case PropKind::Planter: e = {1.8f, 1.4f, 1.8f}; break;
        case PropKind::Rubble: e = {2.2f, 0.4f, 2.2f}; break;
        case PropKind::Vat: e = {1.4f, 2.4f, 1.4f}; break;
        case PropKind::Brazier: e = {1.4f, 1.2f, 1.4f}; break;
        case PropKind::Strip:
        case PropKind::Panel: e = prop.size; break;
    }
    // The scale also multiplies a size given in the file: a strip 4 m long at scale 2 comes out 8
    // m long.
    return e * prop.scale;
}

// Reads one module from top to bottom, and `m` grows as it goes. The helpers that take `m` see
// only what has been read so far, so a section moved above one it depends on would be checked
// against empty lists or a zero footprint without any error to show it.
ModuleData ReadModuleData(JsonReader& r, const std::string& name) {
    ModuleData m;
    m.name = name;
    const std::string kind = r.Enum("kind", {"room", "hall", "treasure", "preBoss", "boss", "end"});
    m.kind = kind == "room"       ? ModuleKind::Room
             : kind == "hall"     ? ModuleKind::Hall
             : kind == "treasure" ? ModuleKind::Treasure
             : kind == "preBoss"  ? ModuleKind::PreBoss
             : kind == "boss"     ? ModuleKind::Boss
                                  : ModuleKind::End;
    m.tag = r.String("tag");
    JsonReader footprint = r.Object("footprint");
    // Read ahead of everything that has a position, since InsideFootprint needs both the centre
    // and the size.
    m.footprintCenter = footprint.OptionalVector3("center", {0, 0, 0});
    m.footprintSize = footprint.Vector3("size");
    if (m.footprintSize.x <= 0 || m.footprintSize.y <= 0 || m.footprintSize.z <= 0) {
        footprint.Fail("size", "every side must be above 0");
    }
    footprint.Finish();

    std::vector<JsonReader> exits = r.Objects("exits");
    if (exits.empty()) r.Fail("exits", "a module needs at least one exit");
    for (JsonReader& e : exits) {
        m.exits.push_back(ReadPose(e));
        e.Finish();
    }
    const int exitCount = static_cast<int>(m.exits.size());
    std::vector<bool> slotted(m.exits.size(), false);
    int lastExit = -1;
    for (JsonReader& w : r.Objects("walls", true)) {
        ModuleWallSlot slot;
        slot.pose = ReadPose(w);
        // An exit of -1 marks a plain wall slot that belongs to no exit. The upper limit keeps the
        // index into `slotted` below in range.
        slot.exit = w.OptionalInt("exit", -1, -1, exitCount - 1);
        if (slot.exit >= 0) {
            // Doors are matched to exits in slot order, so exit slots must list the exits in order.
            if (slot.exit <= lastExit) w.Fail("exit", "exit slots must name the exits in increasing order");
            lastExit = slot.exit;
            slotted[static_cast<size_t>(slot.exit)] = true;
        }
        w.Finish();
        m.walls.push_back(slot);
    }
    // Only these two kinds must have a wall slot for each exit; the others may leave the walls out
    // altogether.
    const bool walled = m.kind == ModuleKind::Room || m.kind == ModuleKind::Boss;
    if (walled) {
        for (size_t k = 0; k < slotted.size(); ++k) {
            if (!slotted[k]) r.Fail("walls", "exit " + std::to_string(k) + " has no wall slot");
        }
    }
    for (JsonReader& s : r.Objects("spawners", true)) {
        ModuleSpawner spawner;
        spawner.tag = s.String("tag");
        if (EnemiesGenerator::KindOfTag(spawner.tag) < 0) {
            s.Fail("tag", "\"" + spawner.tag + "\" is not an enemy kind's spawner tag (" + SpawnerTagList() + ")");
        }
        spawner.points = ReadPoints(s, "points");
        spawner.fromFloor = ReadFromFloor(s);
        s.Finish();
        m.spawners.push_back(spawner);
    }
    // Counted over the spawners every floor has, so no floor runs out of points.
    size_t points = 0;
    // With 4 points from floor 1 and 3 more from floor 2 the count is 4, so a maximum of 5 is
    // refused although floor 2 has 7.
    for (const ModuleSpawner& s : m.spawners) points += s.fromFloor == 1 ? s.points.size() : 0;
    // Must follow the spawners, whose points limit the maximum. Without this object both numbers
    // keep ModuleData's defaults.
    if (auto enemies = r.OptionalObject("enemies")) {
        m.minEnemies = enemies->Int("min", 0, 100);
        m.maxEnemies = enemies->Int("max", 0, 100);
        if (m.maxEnemies < m.minEnemies) enemies->Fail("max", "below min");
        if (static_cast<size_t>(m.maxEnemies) > points) {
            enemies->Fail("max", "more enemies than spawn points on every floor (" + std::to_string(points) + ")");
        }
        enemies->Finish();
    }
    m.markers = ReadPoints(r, "markers");
    m.weaponStands = ReadPoints(r, "weaponStands");
    m.passiveStands = ReadPoints(r, "passiveStands");
    m.portals = ReadPoints(r, "portals");
    for (const Vec3& p : m.portals) {
        if (!InsideFootprint(m, p, 0)) r.Fail("portals", "a portal outside the module's footprint");
    }
    if (m.kind != ModuleKind::Treasure && !m.passiveStands.empty()) {
        r.Fail("passiveStands", "only a treasure room shows passives");
    }
    if (m.kind == ModuleKind::Treasure && m.weaponStands.size() < 2) {
        r.Fail("weaponStands", "a treasure room needs two weapon stands");
    }
    for (JsonReader& i : r.Objects("improvements", true)) {
        ModuleImprovement improvement;
        improvement.position = i.Vector3("position");
        const std::string stat = i.Enum("improve", {"life", "speed", "damage"});
        // Stored as a number: 0 is life, 1 speed and 2 damage, so the order must match whatever
        // reads `improve`.
        improvement.improve = stat == "life" ? 0 : stat == "speed" ? 1 : 2;
        i.Finish();
        m.improvements.push_back(improvement);
    }
    for (JsonReader& b : r.Objects("blocks", true)) {
        ModuleBlock block;
        block.center = b.Vector3("center");
        block.size = b.Vector3("size");
        block.layer = b.Enum("layer", {"Ground", "Wall"});
        block.color = b.OptionalColor("color", block.color);
        b.Finish();
        m.blocks.push_back(block);
    }
    std::vector<JsonReader> lights = r.Objects("lights", true);
    // The whole module is refused, and no light is dropped quietly.
    if (lights.size() > static_cast<size_t>(kMaxModuleLights)) {
        r.Fail("lights", "at most " + std::to_string(kMaxModuleLights) + " point lights: a draw is lit by four");
    }
    for (JsonReader& l : lights) m.lights.push_back(ReadLight(l, m));
    // Before the props, which must keep clear of the placed enemies.
    const bool fights = m.kind == ModuleKind::Room || m.kind == ModuleKind::Treasure;
    std::vector<JsonReader> placed = r.Objects("placedEnemies", true);
    if (!placed.empty() && !fights) r.Fail("placedEnemies", "only rooms and treasure rooms hold enemies");
    for (JsonReader& e : placed) m.placedEnemies.push_back(ReadPlacedEnemy(e, m));
    for (JsonReader& t : r.Objects("traps", true)) m.traps.push_back(ReadTrap(t, m));
    if (auto egg = r.OptionalObject("goldenEgg")) {
        if (m.kind != ModuleKind::Treasure) egg->Fail("position", "only a treasure room holds the golden egg");
        ModuleGoldenEgg e;
        e.position = egg->Vector3("position");
        // The egg and its portal are tested with different margins, and both are later kept clear
        // of solid props by CheckClearance.
        if (!InsideFootprint(m, e.position, 1.0f)) egg->Fail("position", "outside the module's footprint");
        e.portal = egg->Vector3("portal");
        if (!InsideFootprint(m, e.portal, kPortalRadius)) egg->Fail("portal", "outside the module's footprint");
        e.floor = egg->OptionalInt("floor", 2, 1, 3);
        egg->Finish();
        m.goldenEgg = e;
    }
    // Props come after the exits, spawners, stands, portals, improvements, placed enemies and egg,
    // because CheckClearance measures each solid prop against all of them. Props are not measured
    // against one another.
    for (JsonReader& p : r.Objects("props", true)) m.props.push_back(ReadProp(p, m));
    if (auto boss = r.OptionalObject("boss")) {
        if (m.kind != ModuleKind::Boss) boss->Fail("name", "only a boss room holds a boss");
        ModuleBoss b;
        const std::vector<std::string_view> names = BossKindNames();
        // The choice is limited to BossKindNames, and the lookup is used unchecked, so
        // BossKindNamed must know each of those names.
        b.kind = *BossKindNamed(boss->Enum("name", std::vector<std::string>(names.begin(), names.end())));
        b.pose = ReadPose(*boss);
        b.wayOut = boss->Vector3("wayOut");
        boss->Finish();
        m.boss = b;
    }
    r.Finish();
    return m;
}

namespace {
// A module's file is read by the content check before the first scene, and again by every floor
// that uses it, at each load and reload. Its text is read each time; text the same as the last
// read of that file is not parsed again (what a module holds comes from its file alone).
struct ReadModule {
    std::string text;
    ModuleData data;
};
// Holds one entry per file for as long as the program runs, and is created at the first call.
std::map<std::string, ReadModule>& ReadModules() {
    static std::map<std::string, ReadModule> read;
    return read;
}
}  // namespace

// Returns a copy, so a caller may restyle or change its module without touching the stored one.
ModuleData LoadModuleData(const std::string& name) {
    const std::string path = DataPath("modules/" + name + ".json");
    std::string error;
    std::optional<std::string> text = ReadBoundedFile(path, kContentFileLimit, error);
    // A file that cannot be read throws even if an earlier read of it is still stored; old data
    // never stands in for it.
    if (!text) throw ContentError(path, "", error);
    std::map<std::string, ReadModule>& read = ReadModules();
    const std::string key = path + '\n' + name;
    // The whole text is compared, so an edited file is parsed again at the next load while an
    // unchanged one costs only the read and the comparison.
    if (auto it = read.find(key); it != read.end() && it->second.text == *text) return it->second.data;
    JsonReader reader = JsonReader::Parse(*text, path);
    ModuleData data = ReadModuleData(reader, name);
    // Stored only once the parse has succeeded, so an exception on the way leaves the earlier
    // entry as it was. The text can be moved out here because the reader has finished with it.
    read[key] = ReadModule{std::move(*text), data};
    return data;
}

}  // namespace rezo
