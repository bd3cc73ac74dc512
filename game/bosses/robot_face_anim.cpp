/*
 * Registers its two face methods as animation events once, on the first Awake; they shift the
 * texture to 0 for the resting face or 0.5 across for the open mouth.
 */
#include "game/bosses/robot_face_anim.h"

#include "engine/anim/animation_events.h"

namespace rezo {

void RobotFaceAnim::Awake() {
    static const bool registered = [] {
        AnimationEvents::Register("NormarFace", &RobotFaceAnim::NormarFace);
        AnimationEvents::Register("OpenMouth", &RobotFaceAnim::OpenMouth);
        return true;
    }();
    (void)registered;
}

void RobotFaceAnim::NormarFace() {
    if (robotScreen) robotScreen->SetTextureOffset("_MainTex", {0, 0});
}

void RobotFaceAnim::OpenMouth() {
    if (robotScreen) robotScreen->SetTextureOffset("_MainTex", {0.5f, 0});
}

}  // namespace rezo
