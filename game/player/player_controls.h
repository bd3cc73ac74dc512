#pragma once
// PlayerControls: binds the player's named controls to its operations: "dash" (the on-screen
// dash button, a key, a pad button or a script's press) dashes, "view" (the change-view button)
// cycles the camera's views, and F5 / F6 are the test jumps to the boss and treasure points.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class CameraFollow;
class PlayerMovement;

// Sits on the player beside PlayerMovement.
class PlayerControls : public Behaviour {
public:
    Ref<PlayerMovement> movement;  // set by the template
    Ref<CameraFollow> cam;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace rezo
