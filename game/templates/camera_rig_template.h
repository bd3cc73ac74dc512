#pragma once
// The camera rig: the object "Camera" (tagged "MainCamera") with the camera, the follow rig
// over the three views of data/cameras/ and the scene's audio source.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/joystick.h"

#include <vector>

namespace rezo {

// The scene objects the rig's designer-set fields point at. Left empty, the target is the scene's
// "Player" and the aim stick the player's own aim stick, so build the player first.
struct CameraRigLinks {
    Ref<Transform> target;
    Ref<Joystick> aimStick;
    std::vector<Ref<GameObject>> viewIcons;  // one per view, shown only for the current view
};

// The rig's recipe; its copy is named "Camera".
Template CameraRigTemplate(CameraRigLinks links = {});

// Builds the rig into the active scene above its target.
GameObject& SpawnCameraRig(CameraRigLinks links = {});

}  // namespace rezo
