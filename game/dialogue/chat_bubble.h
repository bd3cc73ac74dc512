#pragma once
// ChatBubble: a plate with a short tagged text over a character or a prop. It sizes its plate
// to the text, fades in and types the text letter by letter with its reader (in the chat-bubble
// setting, where only the speed and dance tags are hidden). It turns to face the camera.

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

#include <string>

namespace rezo {

class CustomTags;

class ChatBubble : public Behaviour {
public:
    Ref<SpriteRenderer> back;
    Ref<CustomTags> text;
    Ref<Animator> bubbleAnim;

    void TriggerBubble(const std::string& text);
    void FadeOut();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    RoutineHandle reading_;
};

}  // namespace rezo
