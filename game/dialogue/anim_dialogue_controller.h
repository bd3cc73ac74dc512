#pragma once
// AnimDialogueController: one portrait of the dialogue box. Its animator blends a waiting pose
// and a speaking pose through the float parameter "Blend" (0 waiting, 1 speaking).

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class AnimDialogueController : public Behaviour {
public:
    // --- set by the template ---
    Ref<Animator> anim;

    // Blends "Blend" from `initial` to `final` over `time` seconds, as a routine of this portrait.
    void BlendTalk(float initial, float final, float time);

private:
    Routine Blend(float initial, float final, float time);
};

}  // namespace rezo
