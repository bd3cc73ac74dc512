/*
 * Remembers where the player last stood on the ground and, when it is at least kCatchDrop below
 * that height, puts it back there with its fall stopped.
 */
#include "game/player/fall_catch.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/singleton.h"
#include "game/player/player_movement.h"

namespace rezo {

void FallCatch::Awake() {
    movement = GetComponent<PlayerMovement>();
    character = GetComponent<CharacterController>();
}

void FallCatch::LateUpdate() {
    PlayerMovement* player = movement.get();
    CharacterController* controller = character.get();
    if (!player || !controller || player->morir) return;
    const Vec3 here = transform().position();
    if (controller->isGrounded()) {
        lastGround = here;
        hasGround = true;
        return;
    }
    // With the last ground at height 2, the catch comes at -3 or lower.
    if (!hasGround || here.y > lastGround.y - kCatchDrop || Singleton::Instance().IsInOniRoom()) return;
    transform().SetPosition(lastGround);
    // PlayerMovement::Walk keeps adding to this velocity, so a kept fall speed would go on from
    // the restored spot.
    player->playerVelocity = Vec3(0, 0, 0);
    Log::Info("Player caught below the level");
}

}  // namespace rezo
