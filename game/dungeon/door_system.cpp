#include "game/dungeon/door_system.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "game/bosses/boss.h"
#include "game/core/my_tags.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/minimap.h"
#include "game/dungeon/room_script.h"
#include "game/dungeon/treasure_room.h"

namespace rezo {

void DoorSystem::Awake() {
    // Until the floor is complete a room has neither its doors nor its enemies, so a player
    // standing in it from the start (the tutorial's first room) would open and retire the sensor
    // at once. The sensors stay off until then, and until the floor's navigation mesh is baked
    // (doors closed before the bake would stay walls on it); switched on, they find the player
    // inside.
    DungeonGenerator* floor = GetComponentInParent<DungeonGenerator>();
    if (floor && !floor->finished) {
        unfinishedFloor = *floor;
        CollectSensors();
        DisableSensors();
    }
}

void DoorSystem::Start() {
    GameObject* parent = gameObject().parentObject();
    enemiesGen = parent ? parent->GetComponent<EnemiesGenerator>() : nullptr;
    CollectSensors();
    doorsClosed = false;
}

void DoorSystem::CollectSensors() {
    doorSensors.clear();
    for (Collider* sensor : gameObject().GetComponents<Collider>()) doorSensors.emplace_back(sensor);
}

void DoorSystem::RaiseMinimap(const char* trigger, bool canInteract) {
    // A fight locks the map: the panel rolls up and the full-screen map cannot open.
    if (GameObject* camera = GameObject::Find("MinimapCamera")) minimapScript = camera->GetComponent<class Minimap>();
    if (class Minimap* map = minimapScript.get()) map->SetCanInteract(canInteract);
    if (GameObject* button = GameObject::Find("Minimap_Btn")) {
        Minimap = button;
        if (auto* animator = button->GetComponent<Animator>()) animator->SetTrigger(trigger);
    }
}

void DoorSystem::DisableSensors() {
    for (const Ref<Collider>& sensor : doorSensors) {
        if (Collider* c = sensor.get()) c->SetEnabled(false);
    }
}

void DoorSystem::OnTriggerEnter(Collider& other) {
    GameObject* parent = gameObject().parentObject();
    if (!parent || !other.gameObject().CompareTag(MyTags::PLAYER_TAG)) return;
    if (parent->CompareTag(MyTags::ROOM_TAG)) {
        Log::Info("Entrando al cuarto");
        room = parent->GetComponent<RoomScript>();
        RaiseMinimap("MinimapUp", false);
        if (RoomScript* r = room.get()) {
            for (const Ref<GameObject>& door : r->DoorsInRoom()) {
                if (GameObject* d = door.get()) d->SetActive(true);
            }
        }
        DisableSensors();
    } else if (parent->CompareTag(MyTags::BOSS_ROOM_TAG)) {
        // The boss room closes behind the player and the fight begins.
        room = parent->GetComponent<RoomScript>();
        RaiseMinimap("MinimapUp", false);
        if (RoomScript* r = room.get()) {
            for (const Ref<GameObject>& door : r->DoorsInRoom()) {
                if (GameObject* d = door.get()) d->SetActive(true);
            }
        }
        if (Boss* found = parent->GetComponentInChildren<Boss>()) {
            boss = *found;
            found->SetPlayerInRoom(true);
        }
        DisableSensors();
    } else if (parent->CompareTag(MyTags::TREASURE_ROOM_TAG)) {
        treasureRoom = parent->GetComponent<TreasureRoom>();
        RaiseMinimap("MinimapUp", false);
        DisableSensors();
    } else {
        return;
    }
    doorsClosed = true;
    if (EnemiesGenerator* generator = enemiesGen.get()) {
        for (const Ref<GameObject>& enemy : generator->EnemiesInRoom()) {
            if (GameObject* e = enemy.get()) e->SetActive(true);
        }
    }
}

void DoorSystem::LateUpdate() {
    if (unfinishedFloor) {
        if (!unfinishedFloor->finished || !NavMesh::exists()) return;
        unfinishedFloor = {};
        for (const Ref<Collider>& sensor : doorSensors) {
            if (Collider* c = sensor.get()) c->SetEnabled(true);
        }
        return;
    }
    if (!doorsClosed) return;
    if (EnemiesGenerator* generator = enemiesGen.get(); generator && !generator->EnemiesInRoom().empty()) return;
    // A boss room stays locked until its boss is dead.
    if (Boss* fighting = boss.get(); fighting && !fighting->bossIsDead) return;
    GameObject* parent = gameObject().parentObject();
    if (parent && (parent->CompareTag(MyTags::ROOM_TAG) || parent->CompareTag(MyTags::BOSS_ROOM_TAG))) {
        doorsClosed = false;
        if (RoomScript* r = room.get()) {
            for (const Ref<GameObject>& door : r->DoorsInRoom()) {
                if (GameObject* d = door.get()) d->SetActive(false);
            }
        }
    }
    RaiseMinimap("MinimapDown", true);
    gameObject().SetActive(false);
}

}  // namespace rezo
