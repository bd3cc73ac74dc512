#include "game/dungeon/module_data.h"

#include "engine/content/asset_library.h"

namespace rezo {

namespace {

ModulePose ReadPose(JsonReader& r) {
    ModulePose p;
    p.position = r.Vector3("position");
    p.yaw = r.OptionalFloat("yaw", 0, -360, 360);
    return p;
}

std::vector<Vec3> ReadPoints(JsonReader& r, const std::string& field) {
    std::vector<Vec3> points;
    for (JsonReader& p : r.Objects(field, true)) {
        points.push_back(p.Vector3("position"));
        p.Finish();
    }
    return points;
}

}  // namespace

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
    const bool walled = m.kind == ModuleKind::Room;
    if (walled) {
        for (size_t k = 0; k < slotted.size(); ++k) {
            if (!slotted[k]) r.Fail("walls", "exit " + std::to_string(k) + " has no wall slot");
        }
    }
    for (JsonReader& s : r.Objects("spawners", true)) {
        ModuleSpawner spawner;
        spawner.tag = s.String("tag");
        spawner.points = ReadPoints(s, "points");
        s.Finish();
        m.spawners.push_back(spawner);
    }
    size_t points = 0;
    for (const ModuleSpawner& s : m.spawners) points += s.points.size();
    if (auto enemies = r.OptionalObject("enemies")) {
        m.minEnemies = enemies->Int("min", 0, 100);
        m.maxEnemies = enemies->Int("max", 0, 100);
        if (m.maxEnemies < m.minEnemies) enemies->Fail("max", "below min");
        if (static_cast<size_t>(m.maxEnemies) > points) {
            enemies->Fail("max", "more enemies than spawn points (" + std::to_string(points) + ")");
        }
        enemies->Finish();
    }
    m.markers = ReadPoints(r, "markers");
    m.weaponStands = ReadPoints(r, "weaponStands");
    if (m.kind == ModuleKind::Treasure && m.weaponStands.size() < 2) {
        r.Fail("weaponStands", "a treasure room needs two weapon stands");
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
    r.Finish();
    return m;
}

ModuleData LoadModuleData(const std::string& name) {
    JsonReader reader = JsonReader::Load(DataPath("modules/" + name + ".json"));
    return ReadModuleData(reader, name);
}

}  // namespace rezo
