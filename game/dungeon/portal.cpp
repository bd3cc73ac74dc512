/*
 * Finds the player by object name once at the start; choosing the portal hands its transform to
 * that player's movement.
 */
#include "game/dungeon/portal.h"

#include "engine/core/game_object.h"

#include "game/player/player_movement.h"

namespace rezo {

void Portal::Start() {
    if (GameObject* found = GameObject::Find("Player")) player = found->GetComponent<PlayerMovement>();
}

void Portal::PortalSelected() {
    if (PlayerMovement* movement = player.get()) movement->Teletransport(transform());
}

}  // namespace rezo
