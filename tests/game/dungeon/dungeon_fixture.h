#pragma once
// Small module templates built in code (square rooms, straight halls, an end room, a wall piece,
// a door and a stand-in enemy) and a TestWorld holding a generator made of them.

#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "game/core/my_tags.h"
#include "game/core/singleton.h"
#include "game/dungeon/boss_room.h"
#include "game/dungeon/pre_boss_room.h"
#include "game/dungeon/door_system.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/hall_generator.h"
#include "game/dungeon/room_script.h"
#include "tests/support/test_world.h"

#include <memory>
#include <string>
#include <vector>

namespace rezo::testing {

// The end room is tagged as a room so that an overlapping one is tried again.
inline constexpr const char* kEndRoomName = "EndRoom(Clone)";
inline constexpr const char* kEnemyTag = "TestEnemy";

// An exit, placeholder or point facing `yaw` degrees from +Z (towards +X).
inline GameObject& ChildAt(GameObject& root, const std::string& name, const Vec3& position, float yaw,
                           const std::string& tag = "Untagged") {
    GameObject& child = GameObject::CreateChild(name, root.transform());
    child.transform().SetLocalPosition(position);
    child.transform().SetLocalRotation(Euler({0, yaw, 0}));
    child.SetTag(tag);
    return child;
}

inline void Footprint(GameObject& root, Module& module, const Vec3& size) {
    module.collisionSize = size;
    module.colliderTransform = root.transform();
    root.AddComponent<BoxCollider>(size).SetIsTrigger(true);
}

struct DungeonKit {
    TemplateRef wall = std::make_shared<Template>("Wall", [](GameObject&) {});
    TemplateRef door = std::make_shared<Template>("Door", [](GameObject&) {});
    TemplateRef enemy = std::make_shared<Template>("Enemy", [](GameObject& root) { root.SetTag(kEnemyTag); });

    // A square room of side `half` * 2 with an exit in the middle of each side; `footprint`
    // overrides the side of its footprint box.
    TemplateRef Room(float half, int layer = 0, float footprint = 0) const {
        return std::make_shared<Template>("Room", [this, half, layer, footprint](GameObject& root) {
            root.SetTag(MyTags::ROOM_TAG);
            root.SetLayer(layer);
            const float yaws[4] = {0, 90, 180, 270};
            const Vec3 out[4] = {{0, 0, half}, {half, 0, 0}, {0, 0, -half}, {-half, 0, 0}};
            std::vector<Ref<GameObject>> exits;
            for (int i = 0; i < 4; ++i) exits.emplace_back(ChildAt(root, "Exit", out[i], yaws[i], MyTags::EXIT_ROOM_TAG));
            auto& room = root.AddComponent<RoomScript>();
            const float side = footprint > 0 ? footprint : half * 2 - 0.2f;
            Footprint(root, room, {side, 4, side});
            room.nWalls = 4;
            room.connectorsIndex = {1, 1, 1, 1};
            room.connectors = exits;
            for (int i = 0; i < 4; ++i) room.placeHolders.emplace_back(ChildAt(root, "Slot", out[i], yaws[i]));
            room.closedRoads = {wall};
            room.doorModule = door;
            GameObject& spawner = ChildAt(root, "Spawner", {0, 0, 0}, 0, MyTags::SPAWN_01_TAG);
            for (int i = 0; i < 3; ++i) ChildAt(spawner, "Point", {i - 1.0f, 0, 0}, 0);
            auto& enemies = root.AddComponent<EnemiesGenerator>();
            enemies.enemyTemplates = {enemy};
            enemies.spawners = {spawner};
            enemies.minEnemies = 1;
            enemies.maxEnemies = 2;
            ChildAt(root, "Sensor", {0, 0, 0}, 0).AddComponent<DoorSystem>();
        });
    }
    // A straight hall of length `half` * 2 along z.
    TemplateRef Hall(float half) const {
        return std::make_shared<Template>("Hall", [half](GameObject& root) {
            root.SetTag("Hall");
            ChildAt(root, "Exit", {0, 0, half}, 0, MyTags::EXIT_HALL_TAG);
            ChildAt(root, "Exit", {0, 0, -half}, 180, MyTags::EXIT_HALL_TAG);
            auto& hall = root.AddComponent<HallGenerator>();
            Footprint(root, hall, {3.8f, 4, half * 2 - 0.2f});
        });
    }
    TemplateRef EndRoom() const {
        return std::make_shared<Template>("EndRoom", [](GameObject& root) {
            root.SetTag(MyTags::ROOM_TAG);
            ChildAt(root, "Exit", {0, 0, -4}, 180, MyTags::EXIT_ROOM_TAG);
            auto& end = root.AddComponent<BossRoom>();
            Footprint(root, end, {7.8f, 4, 7.8f});
        });
    }

    void Fill(DungeonGenerator& generator, int rooms) const {
        generator.initRoomTemplate = Room(6, DungeonGenerator::kPlacedModuleLayer);
        generator.roomTemplates = {Room(6), Room(9), Room(5)};
        generator.hallTemplates = {Hall(5), Hall(10)};
        generator.betaEndRoom = EndRoom();
        generator.nRooms = rooms;
    }
};

}  // namespace rezo::testing
