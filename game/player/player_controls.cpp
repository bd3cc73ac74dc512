#include "game/player/player_controls.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/core/singleton.h"
#include "game/player/camera_follow.h"
#include "game/player/player_movement.h"

namespace rezo {

namespace {

// A key or pad dashes exactly when the on-screen button could: not during a cinematic or a
// dialogue, and not while the controls panel is hidden.
bool DashAllowed(const PlayerMovement& player) {
    if (Singleton::Instance().InCinematic()) return false;
    const GameObject* panel = player.gameplayHUD.get();
    return !panel || panel->activeInHierarchy();
}

}  // namespace

void PlayerControls::Start() { cam = FindObjectOfType<CameraFollow>(); }

void PlayerControls::Update() {
    PlayerMovement* player = movement.get();
    if (!player) return;
    // Nothing the player presses counts while the floor is still being built.
    if (player->morir || Singleton::Instance().LoadingScreenRunning()) return;
    if (Input::ControlDown("dash") && DashAllowed(*player)) {
        // The trail shows for the dash only: it starts where the dash starts, and the end of the
        // dash's immune window hides it again.
        if (TrailRenderer* trail = player->dashEffect.get(); trail && player->dashEnable) {
            trail->SetEnabled(true);
            trail->AddPoint(trail->transform().position());
        }
        player->Dash();
    }
    if (Input::ControlDown("view")) {
        if (!cam) cam = FindObjectOfType<CameraFollow>();  // a rig built after the player started
        if (CameraFollow* c = cam.get()) c->HandleInputData();
    }
    if (Input::GetKeyDown(Key::F5)) player->BossHack();
    if (Input::GetKeyDown(Key::F6)) player->TreasureHack();
}

}  // namespace rezo
