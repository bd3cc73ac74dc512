/*
 * Shows a line in a bubble: Awake finds the parts by child name, and TriggerBubble measures the
 * whole text, fits the plate to it and hands the pieces to the reader's coroutine. LateUpdate
 * copies the camera's rotation.
 */
#include "game/dialogue/chat_bubble.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/dialogue/custom_tags.h"

namespace rezo {

void ChatBubble::Awake() {
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        if (o.name() == "Back") back = o.GetComponent<SpriteRenderer>();
        if (o.name() == "Text") text = o.GetComponent<CustomTags>();
    }
    bubbleAnim = GetComponent<Animator>();
}

void ChatBubble::TriggerBubble(const std::string& line) {
    // Starting at time 0 replays the fade from its beginning.
    if (Animator* a = bubbleAnim.get()) a->Play("FadeIn", -1, 0);
    CustomTags* reader = text.get();
    Log::Info(line + " " + (reader ? reader->gameObject().name() : std::string("(no reader)")));
    if (!reader) return;
    const std::vector<std::string> pieces = CustomTags::TextArray(line);
    Text* label = reader->texComponent.get();
    if (!label) return;
    // The full text is laid out first, so the plate has its final size before any letter is
    // revealed.
    label->SetText(CustomTags::CompleteText(pieces));
    label->ForceMeshUpdate();
    const float w = label->renderedWidth();
    const float h = label->renderedHeight();
    // The plate is centred on the text (rather than drifting by half its place at each text).
    if (SpriteRenderer* plate = back.get()) {
        // A text 10 wide and 2 high gets a plate of 12 by 2.8, with plate and label both at x = 5.
        plate->size = Vec2(w + 2, h + 0.8f);
        Vec3 p = plate->transform().localPosition();
        plate->transform().SetLocalPosition({w / 2, p.y, p.z});
    }
    Vec3 p = label->transform().localPosition();
    label->transform().SetLocalPosition({w / 2, p.y, p.z});
    // Two readings at once would both advance the same label's visible letters.
    StopCoroutine(reading_);
    reading_ = StartCoroutine(reader->Read(pieces));
}

void ChatBubble::FadeOut() {
    if (Animator* a = bubbleAnim.get()) a->Play("FadeOut", -1, 0);
}

void ChatBubble::LateUpdate() {
    if (Camera* camera = Camera::main()) transform().SetRotation(camera->transform().rotation());
}

}  // namespace rezo
