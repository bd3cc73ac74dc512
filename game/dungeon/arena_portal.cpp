/*
 * Sends the player from this trigger to the first portal found inside the floor's boss room, and
 * does nothing when there is none.
 */
#include "game/dungeon/arena_portal.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/core/my_tags.h"
#include "game/dungeon/portal.h"
#include "game/player/player_movement.h"

namespace rezo {

Portal* ArenaPortal::ArenaPortalOfFloor() {
    for (Portal* portal : FindObjectsOfType<Portal>()) {
        for (const Transform* t = portal->transform().parent(); t; t = t->parent()) {
            // A prefix test, so a longer tag that begins with the boss room's also counts. The
            // climb starts at the parent: the portal's own tag is not looked at.
            if (t->gameObject().tag().rfind(MyTags::BOSS_ROOM_TAG, 0) == 0) return portal;
        }
    }
    return nullptr;
}

void ArenaPortal::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(MyTags::PLAYER_TAG)) return;
    auto* movement = other.gameObject().GetComponentInParent<PlayerMovement>();
    Portal* arena = ArenaPortalOfFloor();
    if (!movement || !arena) return;
    Log::Info("Egg portal: to the end arena");
    movement->Teletransport(arena->transform());
}

}  // namespace rezo
