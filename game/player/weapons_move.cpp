/*
 * Turns the object by speedR times the frame time, so the speed holds at any frame rate.
 */
#include "game/player/weapons_move.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace rezo {

void WeaponsMove::Update() { transform().Rotate(Dir3::up, speedR * Time::deltaTime(), Space::Self); }

}  // namespace rezo
