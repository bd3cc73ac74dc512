#include "game/dungeon/door_system.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "game/bosses/boss.h"
#include "game/core/my_tags.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/minimap.h"
#include "game/dungeon/room_script.h"
#include "game/dungeon/treasure_room.h"
#include "game/enemies/enemy.h"

#include <algorithm>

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

void DoorSystem::DisableSensors() { SetSensors(false); }

void DoorSystem::SetSensors(bool enabled) {
    for (const Ref<Collider>& sensor : doorSensors) {
        if (Collider* c = sensor.get()) c->SetEnabled(enabled);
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
            GameObject* e = enemy.get();
            if (!e) continue;
            e->SetActive(true);
            // Where it wakes is where it is brought back to; a player walking in again finds
            // the enemies awake already.
            const bool known = std::any_of(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.enemy.get() == e; });
            if (!known) {
                const Enemy* body = e->GetComponent<Enemy>();
                watched_.push_back({*e, e->transform().position(), body ? body->life : 0, 0});
            }
        }
    }
    outsideFor_ = stalemateFor_ = 0;
}

void DoorSystem::WatchTheFight() {
    GameObject* parent = gameObject().parentObject();
    const Module* module = parent ? parent->GetComponent<Module>() : nullptr;
    if (!module || !parent->CompareTag(MyTags::ROOM_TAG)) return;
    // A room without a footprint has no inside to keep anyone in.
    if (module->collisionSize.x <= 0 || module->collisionSize.z <= 0) return;
    const float dt = Time::deltaTime();

    if (GameObject* player = GameObject::Find("Player")) {
        const bool out = !module->FootprintHolds(player->transform().position(), -kPlayerSlack);
        outsideFor_ = out ? outsideFor_ + dt : 0;
        if (outsideFor_ > kShutOutTime) {
            OpenToPlayerOutside();
            return;
        }
    }

    bool hurt = false;
    for (Watched& w : watched_) {
        GameObject* e = w.enemy.get();
        Enemy* body = e ? e->GetComponent<Enemy>() : nullptr;
        if (!e || !body || !e->activeInHierarchy() || body->die || body->life <= 0) continue;
        hurt = hurt || body->life < w.life;
        w.life = body->life;
        const bool astray = !module->FootprintHolds(e->transform().position(), kEnemyInset);
        w.strayFor = astray ? w.strayFor + dt : 0;
        if (w.strayFor > kStrayTime) BringBack(*e, w.home);
    }
    stalemateFor_ = hurt ? 0 : stalemateFor_ + dt;
    if (stalemateFor_ > kStalemateTime) {
        stalemateFor_ = 0;
        Log::Info("Sin avance: los enemigos vuelven");
        for (Watched& w : watched_) {
            GameObject* e = w.enemy.get();
            const Enemy* body = e ? e->GetComponent<Enemy>() : nullptr;
            if (e && body && e->activeInHierarchy() && !body->die && body->life > 0) BringBack(*e, w.home);
        }
    }
}

void DoorSystem::OpenToPlayerOutside() {
    // The fight waits: the doors open, the sensor is back on, the enemies keep their life.
    Log::Info("Jugador fuera del cuarto: puertas abiertas");
    doorsClosed = false;
    outsideFor_ = 0;
    if (RoomScript* r = room.get()) {
        for (const Ref<GameObject>& door : r->DoorsInRoom()) {
            if (GameObject* d = door.get()) d->SetActive(false);
        }
    }
    RaiseMinimap("MinimapDown", true);
    SetSensors(true);
}

void DoorSystem::BringBack(GameObject& enemy, const Vec3& home) {
    for (Watched& w : watched_) {
        if (w.enemy.get() == &enemy) w.strayFor = 0;
    }
    NavMeshAgent* agent = enemy.GetComponent<NavMeshAgent>();
    if (agent && agent->Warp(home)) {
        agent->SetDestination(home);
    } else {
        enemy.transform().SetPosition(home);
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
    if (EnemiesGenerator* generator = enemiesGen.get(); generator && !generator->EnemiesInRoom().empty()) {
        WatchTheFight();
        return;
    }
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
