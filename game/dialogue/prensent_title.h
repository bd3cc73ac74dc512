#pragma once
// PrensentTitle: the level's title panel. Once the loading screen is gone it plays its intro,
// holds the game in the cutscene state for 3 seconds, then hides itself.

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class PrensentTitle : public Behaviour {
public:
    // --- set by the template ---
    Ref<Animator> anim;

protected:
    void Update() override;

private:
    Routine CoEnd();
};

}  // namespace rezo
