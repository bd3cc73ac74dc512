#include "game/player/player_controls.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/core/singleton.h"
#include "game/player/camera_follow.h"
#include "game/player/player_movement.h"

namespace rezo {

void PlayerControls::Start() { cam = FindObjectOfType<CameraFollow>(); }

void PlayerControls::Update() {
    PlayerMovement* player = movement.get();
    if (!player) return;
    // The trail shows while a dash is ready, so that a dash draws its streak from where it
    // started; the dash's end hides it, which also clears the streak.
    if (TrailRenderer* trail = player->dashEffect.get(); trail && player->dashEnable && !player->morir && !trail->enabled()) {
        trail->SetEnabled(true);
    }
    // Nothing the player presses counts while the floor is still being built.
    if (player->morir || Singleton::Instance().LoadingScreenRunning()) return;
    if (Input::ControlDown("dash")) player->Dash();
    if (Input::ControlDown("view")) {
        if (!cam) cam = FindObjectOfType<CameraFollow>();  // a rig built after the player started
        if (CameraFollow* c = cam.get()) c->HandleInputData();
    }
    if (Input::GetKeyDown(Key::F5)) player->BossHack();
    if (Input::GetKeyDown(Key::F6)) player->TreasureHack();
}

}  // namespace rezo
