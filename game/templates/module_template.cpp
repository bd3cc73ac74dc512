/*
 * Turns module data into templates that build a dungeon module under a root object, along with the
 * wall piece and door that its rooms use. Build works in a fixed order: exits, the module
 * component and its footprint, the static geometry, then map markers, room wiring, pickups, boss,
 * enemies, sensors and traps. Later steps lean on earlier ones, as wall slots refer to exits by
 * index and the entry sensor depends on what the boss brought. Designers' floor limits are applied
 * here, so a module built for one floor can hold fewer spawners or traps than its data lists.
 */
#include "game/templates/module_template.h"

#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/bosses/sensor_script.h"
#include "game/core/my_tags.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/first_time_only.h"
#include "game/dialogue/trigger_dialogue.h"
#include "game/flow/beta_end_script.h"
#include "game/dungeon/boss_room.h"
#include "game/dungeon/door_system.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/dungeon/end_room.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/hall_generator.h"
#include "game/dungeon/pre_boss_room.h"
#include "game/dungeon/room_script.h"
#include "game/dungeon/static_geometry.h"
#include "game/dungeon/treasure_room.h"
#include "game/templates/bosses/boss_arena.h"
#include "game/templates/bosses/golden_egg_template.h"
#include "game/templates/enemies/trap_builders.h"
#include "game/templates/improvement_pickup_template.h"
#include "game/templates/dungeon/end_pad_template.h"
#include "game/templates/dungeon/teleport_portal_template.h"
#include "game/templates/minimap_marker.h"
#include "game/templates/module_decor.h"
#include "game/ui/pop_up_data.h"

#include <memory>

namespace rezo {

namespace {

// Shared by the wall piece and the door, so both fill the same opening.
constexpr float kDoorway = 15.0f;
constexpr float kWallHeight = 3.0f;

// Leaves the layer alone, unlike the helper of the same name in module_decor.cpp; callers here set
// one where it matters.
GameObject& Child(GameObject& root, const std::string& name, const Vec3& position, float yaw = 0) {
    GameObject& child = GameObject::CreateChild(name, root.transform());
    child.transform().SetLocalPosition(position);
    child.transform().SetLocalRotation(Euler({0, yaw, 0}));
    return child;
}

// A centre of exactly zero puts the mesh and collider on the object itself. Any other centre adds
// a new last child to hold them, which MakeWallPieceTemplate relies on to find the wall it has
// just made.
void AddBox(GameObject& o, const Vec3& size, const Vec3& center, const Color& color, const std::string& material,
            bool collide = true) {
    GameObject& shape = center == Vec3{0, 0, 0} ? o : Child(o, o.name() + "Shape", center);
    shape.SetLayer(o.layer());
    shape.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box(size)),
                                     MakeMaterial("Rezo/Lit", color, material));
    if (collide) shape.AddComponent<BoxCollider>(size);
}

Module& AddModule(GameObject& root, ModuleKind kind) {
    switch (kind) {
        case ModuleKind::Room: return root.AddComponent<RoomScript>();
        case ModuleKind::Hall: return root.AddComponent<HallGenerator>();
        case ModuleKind::Treasure: return root.AddComponent<TreasureRoom>();
        case ModuleKind::PreBoss: return root.AddComponent<PreBossRoom>();
        case ModuleKind::Boss: return root.AddComponent<BossRoom>();
        case ModuleKind::End: return root.AddComponent<EndRoom>();
    }
    // Reached only by a value outside the cases above, since each of them returns.
    return root.AddComponent<BossRoom>();
}

void Build(GameObject& root, const ModuleData& designed, const ModuleParts& parts, bool startRoom) {
    // From here on use data, not designed: it is the copy in the floor's look.
    const ModuleData data = parts.look.Restyle(designed);
    root.SetTag(data.tag);
    root.SetLayer(startRoom ? DungeonGenerator::kPlacedModuleLayer : 0);
    const bool hall = data.kind == ModuleKind::Hall;
    const char* exitTag = hall ? MyTags::EXIT_HALL_TAG : MyTags::EXIT_ROOM_TAG;

    // Exits come first: the generator reads them as the leading children.
    std::vector<Ref<GameObject>> exits;
    // Kept in the order of the data, so exits[i] is the exit a wall slot means by index i.
    for (const ModulePose& e : data.exits) {
        GameObject& exit = Child(root, "Exit", e.position, e.yaw);
        exit.SetTag(exitTag);
        exits.emplace_back(exit);
    }
    Module& module = AddModule(root, data.kind);
    GameObject& footprint = Child(root, "Footprint", data.footprintCenter);
    // The same size and centre go to the module's fields and to the trigger below; they must stay
    // equal for both to describe one volume.
    module.collisionSize = data.footprintSize;
    module.colliderTransform = footprint.transform();
    // The footprint volume: the generator's overlap test finds it, the player's entry discovers it.
    BoxCollider& volume = root.AddComponent<BoxCollider>(data.footprintSize, data.footprintCenter);
    volume.SetIsTrigger(true);

    // Floors, walls and decor never move once placed: they fold into one draw per material.
    GameObject& geometry = Child(root, "Geometry", {0, 0, 0});
    // Made anew for each build, so materials are shared among the blocks and props of this module
    // but not with other modules.
    DecorMaterials materials(parts.look);
    const FloorLighting lighting = FloorLighting::ForModule(data);
    for (const ModuleBlock& b : data.blocks) BuildBlock(geometry, b, materials, lighting);
    for (const ModuleProp& p : data.props) BuildProp(geometry, p, materials, lighting);
    geometry.AddComponent<StaticGeometry>();
    // Lights hang from the root, outside the Geometry object that carries StaticGeometry.
    for (const ModuleLight& l : data.lights) BuildLight(root, l);
    // A hall shows on the map once walked, like a room: at its middle unless its file says where.
    std::vector<Vec3> markers = data.markers;
    if (markers.empty() && data.kind == ModuleKind::Hall) markers.push_back(data.footprintCenter);
    for (const Vec3& m : markers) module.minimapIcons.emplace_back(BuildMinimapMarker(root, data, m));
    // Doorway marks are the children of the first marker alone, so a room with several markers
    // lists each doorway once. This has to come after the markers are built.
    if (auto* room = dynamic_cast<RoomScript*>(&module); room && !module.minimapIcons.empty()) {
        for (Transform* doorway : module.minimapIcons.front()->transform().children())
            room->doorwayMarks.emplace_back(doorway->gameObject());
    }
    for (const Vec3& p : data.portals) BuildTeleportPortal(root, p, module.minimapIcons);
    // Built on the one floor it names, not from that floor on as with spawners and traps.
    if (data.goldenEgg && data.goldenEgg->floor == parts.floor) BuildGoldenEgg(root, *data.goldenEgg, module.minimapIcons);

    if (auto* room = dynamic_cast<RoomScript*>(&module)) {
        room->nWalls = static_cast<int>(data.walls.size());
        for (const ModuleWallSlot& w : data.walls) {
            GameObject& slot = Child(root, "WallSlot", w.pose.position, w.pose.yaw);
            room->placeHolders.emplace_back(slot);
            // The placeholders and this list run in step, one entry per slot, while connectors
            // holds just the slots with an exit. Slots with exits 0, -1 and 1 give 1, 0, 1 here
            // and two connectors, exits 0 and 1. An exit index must be below the number of exits.
            room->connectorsIndex.push_back(w.exit >= 0 ? 1 : 0);
            if (w.exit >= 0) room->connectors.push_back(exits[static_cast<size_t>(w.exit)]);
        }
        room->closedRoads = {parts.wallPiece};
        room->doorModule = parts.door;
    }
    if (auto* treasure = dynamic_cast<TreasureRoom*>(&module)) {
        treasure->weaponTemplates = parts.weapons;
        for (const Vec3& s : data.weaponStands) {
            GameObject& stand = Child(root, "GunSpawn", s);
            treasure->gunSpawn.emplace_back(stand.transform());
        }
        treasure->passiveTemplates = parts.passives;
        for (const Vec3& s : data.passiveStands) {
            treasure->passiveSpawn.emplace_back(Child(root, "PassiveSpawn", s).transform());
        }
    }
    for (const ModuleImprovement& i : data.improvements) {
        ImprovementPickupDef def;
        def.improve = i.improve;
        ImprovementPickupTemplate(def)->BuildInto(Child(root, "ImprovementPickup", i.position));
    }
    if (data.boss) BuildModuleBoss(root, *data.boss, parts.nextScene);
    // A boss that brings its room's entry sensor (the PC boss) starts its fight by it.
    const bool ownSensor = root.GetComponentInChildren<SensorScript>(true) != nullptr;
    // Halls, pre-boss rooms and end rooms get no door sensor from here.
    const bool sensed = data.kind == ModuleKind::Room || data.kind == ModuleKind::Treasure ||
                        (data.kind == ModuleKind::Boss && !ownSensor);
    if (data.kind == ModuleKind::Room || data.kind == ModuleKind::Treasure) {
        auto& enemies = root.AddComponent<EnemiesGenerator>();
        enemies.enemyTemplates = parts.enemies;
        enemies.minEnemies = data.minEnemies;
        enemies.maxEnemies = data.maxEnemies;
        for (const ModuleSpawner& s : data.spawners) {
            // The limit is inclusive: a spawner with fromFloor 3 is left out on floor 2 and built
            // on floor 3.
            if (s.fromFloor > parts.floor) continue;
            GameObject& spawner = Child(root, "Spawner", {0, 0, 0});
            spawner.SetTag(s.tag);
            // The spawner stands at the root's origin, so its points keep their module
            // coordinates.
            for (const Vec3& p : s.points) Child(spawner, "SpawnPoint", p);
            enemies.spawners.emplace_back(spawner);
        }
        for (const ModulePlacedEnemy& e : data.placedEnemies) {
            const auto found = parts.placedKinds.find(e.kind);
            // An enemy whose kind has no template in placedKinds is left out without any message,
            // just like one meant for a later floor.
            if (e.fromFloor > parts.floor || found == parts.placedKinds.end()) continue;
            GameObject& point = Child(root, "EnemySpot", e.pose.position, e.pose.yaw);
            enemies.placedEnemies.push_back({found->second, point});
        }
    }
    if (sensed) {
        // The sensor covers the floor inside the doorways, so walking in closes the room.
        GameObject& sensor = Child(root, "DoorSensor", data.footprintCenter);
        sensor.SetLayer(LayerMask::NameToLayer("Sensor"));
        // Two metres in from each side: a footprint of 20 by 16 gives a sensor of 16 by 12. Raised
        // by 1.5, it spans 0 to 3 m above the footprint's centre. A side must be longer than 4 m
        // to leave any volume.
        const Vec3 inner{data.footprintSize.x - 4, 3, data.footprintSize.z - 4};
        sensor.AddComponent<BoxCollider>(inner, Vec3{0, 1.5f, 0}).SetIsTrigger(true);
        sensor.AddComponent<DoorSystem>();
    }
    for (const ModuleTrap& t : data.traps) {
        if (t.fromFloor > parts.floor) continue;
        GameObject& spot = Child(root, t.kind == TrapKind::Spikes ? "SpikeTrap" : "DamageZone", t.pose.position, t.pose.yaw);
        if (t.kind == TrapKind::Spikes) {
            BuildSpikeTrap(spot, t.size, t.every, t.damage);
        } else {
            BuildDamageZone(spot, t.size);
        }
    }
    if (data.kind == ModuleKind::Treasure) {
        // The first treasure room of the game explains itself in a pop-up as the player walks in.
        if (const PopUpData* hint = FindPopUpData("treasure_room", DialogConfig::CurrentExt())) {
            GameObject& o = Child(root, "TreasureHint", data.footprintCenter);
            o.SetLayer(LayerMask::NameToLayer("DialogueTrigger"));
            // Four metres in from each side, 2 m further than the door sensor, so a player walking
            // in from a doorway reaches the sensor first.
            const Vec3 inner{data.footprintSize.x - 8, 3, data.footprintSize.z - 8};
            o.AddComponent<BoxCollider>(inner, Vec3{0, 1.5f, 0}).SetIsTrigger(true);
            o.AddComponent<FirstTimeOnly>().key = "treasure_room";
            auto& trigger = o.AddComponent<TriggerDialogue>();
            trigger.popUpData = hint;
            trigger.triggerType = TriggerType::popUp;
        }
    }
    if (data.kind == ModuleKind::End) {
        GameObject& end = BuildEndPad(root, data.footprintCenter + Vec3{0, 1, 0});
        // The pad may come without this script, in which case the closing talk goes unused.
        if (auto* script = end.GetComponent<BetaEndScript>()) script->closingTalk = parts.closingTalk;
    }
    // Keep this as the final step of Build: a child added after it would take the last place.
    if (data.kind == ModuleKind::PreBoss) {
        // The last child: shown with the room's discovery.
        Child(root, "PreBossReveal", data.footprintCenter).SetActive(false);
    }
}

}  // namespace

TemplateRef MakeWallPieceTemplate(const FloorLook& look) {
    const Color wall = look.Wall(Color(0.46f, 0.42f, 0.52f, 1));
    // The colours are captured by value because the function runs later, each time a piece is
    // built, when the arguments are long gone.
    return std::make_shared<Template>("ClosedRoad", [wall, look](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Wall"));
        // The root is at the foot of one end of the wall, not at its middle: the box spans x = 0
        // to 15 and y = 0 to 3. As the centre isn't zero, the wall becomes a child of the root.
        AddBox(root, {kDoorway, kWallHeight, 1}, {kDoorway / 2, kWallHeight / 2, 0}, wall, "ClosedRoad");
        // The same light rim as the module walls, so a closed doorway reads as wall from above;
        // on the wall itself, so that when the wall fades (between the camera and the player)
        // its rim fades with it.
        GameObject& body = root.transform().children().back()->gameObject();
        // Placed in the wall's own space, whose origin is the wall's middle: half the height, 1.5,
        // plus half the rim's thickness. The final false leaves it without a collider.
        AddBox(body, {kDoorway + 0.06f, 0.06f, 1.06f}, {0, kWallHeight / 2 + 0.03f, 0}, look.WallCap(wall),
               "ClosedRoadCap", false);
    });
}

TemplateRef MakeDoorTemplate(const FloorLook& look) {
    const Color door = look.doorColor;
    return std::make_shared<Template>("Door", [door](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Wall"));
        // With a zero centre the box sits on the root itself, so a door is placed by its middle
        // where the wall piece is placed by its end.
        AddBox(root, {kDoorway, kWallHeight, 0.6f}, {0, 0, 0}, door, "Door");
    });
}

TemplateRef MakeModuleTemplate(const ModuleData& data, const ModuleParts& parts, bool startRoom) {
    // Data and parts are copied into the template, so it can build any number of modules after the
    // caller's own copies are gone.
    return std::make_shared<Template>(data.name, [data, parts, startRoom](GameObject& root) {
        Build(root, data, parts, startRoom);
    });
}

TemplateRef LoadModuleTemplate(const std::string& name, const ModuleParts& parts, bool startRoom) {
    // The data is read now, when the template is made, so building from it later doesn't load it
    // again.
    return MakeModuleTemplate(LoadModuleData(name), parts, startRoom);
}

}  // namespace rezo
