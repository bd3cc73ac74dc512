/*
 * Turns its object by a fixed step on every update, whatever the frame time.
 */
#include "game/effects/rotate_object.h"

#include "engine/core/game_object.h"

namespace rezo {

void RotateObject::Update() { transform().Rotate(Dir3::up, speed, Space::Self); }

}  // namespace rezo
