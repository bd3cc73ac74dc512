/*
 * One trigger callback does all the work: past the tag check it handles the minimap, the boss and
 * the door in turn, and a button, boss or door that is not found skips only its own step.
 */
#include "game/bosses/sensor_script.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/bosses/pc_boss.h"
#include "game/core/i_room_doors.h"
#include "game/core/my_tags.h"
#include "game/core/singleton.h"

namespace rezo {

void SensorScript::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(MyTags::PLAYER_TAG)) return;
    if (GameObject* button = GameObject::Find("Minimap_Btn")) {
        miniMap = button;
        if (auto* animator = button->GetComponent<Animator>()) animator->SetTrigger("MinimapUp");
    }
    GameObject* parent = gameObject().parentObject();
    if (parent && parent->CompareTag(MyTags::BOSS_ROOM_TAG)) {
        if (PCBoss* boss = pcBoss.get()) boss->SetPlayerInRoom(true);
        Log::Info("ActivandoPC");
        // The parent's tag alone decides the hold, so it is set even when pcBoss is empty.
        Singleton::Instance().SetStopTime(kEntryHold);
    }
    // The room's doors are made with the floor, after the sensor: the first is the way in.
    if (!Door && parent) {
        if (auto* room = parent->GetComponent<IRoomDoors>(); room && !room->DoorsInRoom().empty()) {
            Door = room->DoorsInRoom().front();
        }
    }
    if (GameObject* door = Door.get()) door->SetActive(true);
    // Keeps the sensor from firing again; other objects return at the tag check and do not use it
    // up.
    for (Collider* c : gameObject().GetComponents<Collider>()) c->SetEnabled(false);
}

}  // namespace rezo
