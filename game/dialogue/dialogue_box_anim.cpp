/*
 * Slides two portraits and scales the text panel over 0.7 seconds, with a sound and a music volume
 * for each direction. Enabling the box runs the way in, and Start subscribes the way out to
 * CustomTags::endText, so that event closes the box. The way out raises the music through the
 * controller that the way in looked up.
 */
#include "game/dialogue/dialogue_box_anim.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/core/audio_controller.h"
#include "game/dialogue/custom_tags.h"

namespace rezo {

void DialogueBoxAnim::OnEnable() { DialogueAnimIn(); }

void DialogueBoxAnim::Start() {
    DialogueAnimIn();
    CustomTags::endText.Add(this, &DialogueBoxAnim::DialogueAnimOut);
}

void DialogueBoxAnim::DialogueAnimIn() {
    if (!audioController) audioController = FindObjectOfType<AudioController>();
    if (AudioController* music = audioController.get()) music->SetMusicVolume(0.3f);
    if (AudioSource* s = source.get(); s && inClip) s->PlayOneShot(inClip, 1);
    if (Transform* left = charLeft.get()) Tweens::MoveLocalX(*left, finalentryPosL, 0.7f);
    if (Transform* right = charRight.get()) Tweens::MoveLocalX(*right, finalentryPosR, 0.7f);
    if (Transform* panel = txtPanel.get()) Tweens::Scale(*panel, 1.0f, 0.7f);
}

void DialogueBoxAnim::DialogueAnimOut() {
    AudioSource* s = source.get();
    if (!s) return;
    if (AudioController* music = audioController.get()) music->SetMusicVolume(0.7f);
    if (outClip) s->PlayOneShot(outClip, 1);
    if (Transform* left = charLeft.get()) Tweens::MoveLocalX(*left, startlentryPosL, 0.7f);
    if (Transform* right = charRight.get()) Tweens::MoveLocalX(*right, startentryPosR, 0.7f);
    // The tween finishes 0.7 seconds later, so the callback holds a Ref and tests it instead of
    // trusting a raw `this`.
    Ref<DialogueBoxAnim> self = this;
    if (Transform* panel = txtPanel.get()) {
        Tweens::Scale(*panel, 0.0f, 0.7f)->OnComplete([self] {
            if (self) self->gameObject().SetActive(false);
        });
    }
}

}  // namespace rezo
