/*
 * Routes a pose request to one of two portraits. ExPlayAnim raises the static event playAnim,
 * Start subscribes ChooseAnim to it, and ChooseAnim picks the portrait and starts its blend.
 * Requests raised before Start has run do not reach that controller.
 */
#include "game/dialogue/animator_dialogue_controller.h"

#include "engine/core/game_object.h"
#include "game/dialogue/anim_dialogue_controller.h"

namespace rezo {

Ref<AnimatorDialogueController> AnimatorDialogueController::instance_;
Event<int, std::string> AnimatorDialogueController::playAnim;

AnimatorDialogueController& AnimatorDialogueController::instance() {
    if (!instance_) instance_ = GameObject::Create("AnimatorDialogueController").AddComponent<AnimatorDialogueController>();
    return *instance_;
}

void AnimatorDialogueController::Awake() {
    // The first controller to wake keeps the place; later ones leave it alone.
    if (!instance_) instance_ = this;
}

void AnimatorDialogueController::Start() { playAnim.Add(this, &AnimatorDialogueController::ChooseAnim); }

void AnimatorDialogueController::ExPlayAnim(int numPlayer, const std::string& anim) {
    if (!playAnim.Empty()) playAnim.Invoke(numPlayer, anim);
}

void AnimatorDialogueController::ChooseAnim(int numPlayer, std::string anim) {
    // Both portraits must be set, although only one is moved.
    if (!LCharacter || !rCharacter) return;
    AnimDialogueController* chosen = numPlayer == 1 ? LCharacter.get() : numPlayer == 2 ? rCharacter.get() : nullptr;
    if (!chosen) return;
    if (anim == "speak") {
        chosen->BlendTalk(0, 1, 0.5f);
    } else if (anim == "wait") {
        chosen->BlendTalk(1, 0, 0.5f);
    }
}

}  // namespace rezo
