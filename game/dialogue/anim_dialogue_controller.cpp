/*
 * Moves a portrait's "Blend" parameter linearly, one step per frame, in a coroutine that BlendTalk
 * starts without waiting for it.
 */
#include "game/dialogue/anim_dialogue_controller.h"

#include "engine/core/time.h"

namespace rezo {

void AnimDialogueController::BlendTalk(float initial, float final, float time) {
    StartCoroutine(Blend(initial, final, time));
}

Routine AnimDialogueController::Blend(float initial, float final, float time) {
    float elapsed = 0;
    while (elapsed < time) {
        if (Animator* a = anim.get()) a->SetFloat("Blend", initial + (final - initial) * elapsed / time);
        elapsed += Time::deltaTime();
        co_await Wait::NextFrame();
    }
    // The loop ends before reaching the end value, so it is set exactly here; with a time of zero
    // this is the only write.
    if (Animator* a = anim.get()) a->SetFloat("Blend", final);
}

}  // namespace rezo
