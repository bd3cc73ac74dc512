#pragma once
// AnimatorDialogueController: passes the "Anim=" tags of dialogue lines to the two portraits:
// character 1 is the left one, 2 the right one; "speak" blends a portrait to its speaking pose
// and "wait" back, over half a second.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <string>

namespace rezo {

class AnimDialogueController;

class AnimatorDialogueController : public Behaviour {
public:
    // --- set by the template ---
    Ref<AnimDialogueController> LCharacter;
    Ref<AnimDialogueController> rCharacter;

    static Event<int, std::string> playAnim;

    // The scene's controller; made bare (without portraits) when there is none.
    static AnimatorDialogueController& instance();

    void ExPlayAnim(int numPlayer, const std::string& anim);
    void ChooseAnim(int numPlayer, std::string anim);

protected:
    void Awake() override;
    void Start() override;

private:
    static Ref<AnimatorDialogueController> instance_;
};

}  // namespace rezo
