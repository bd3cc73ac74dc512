/*
 * Turns the ray by elapsed time, 10 degrees for a 0.02-second frame at the 500 set in Start, and
 * passes each trigger contact to Boss::HurtPlayer.
 */
#include "game/bosses/beetle_laser.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/bosses/boss.h"

namespace rezo {

void BeetleLaser::Start() { rotationSpeed = 500; }

void BeetleLaser::Update() {
    // LaserRotation
    transform().Rotate(Vec3{0, 0, 1}, rotationSpeed * Time::deltaTime());
}

void BeetleLaser::OnTriggerEnter(Collider& other) {
    if (Boss::HurtPlayer(other, transform().position(), 100, 3, 10)) Log::Info("HURT PLAYER");
}

}  // namespace rezo
