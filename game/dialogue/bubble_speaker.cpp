/*
 * Starts and ends a speaker's bubble by the player's distance, and keeps the bubble placed over
 * the speaker. Update decides when to talk; LateUpdate repositions the bubble from the anchor that
 * Start recorded.
 */
#include "game/dialogue/bubble_speaker.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/core/my_tags.h"
#include "game/dialogue/chat_bubble.h"
#include "game/dialogue/npc_data.h"

namespace rezo {

void BubbleSpeaker::Start() {
    if (ChatBubble* b = bubble.get()) anchor_ = b->transform().localPosition();
}

void BubbleSpeaker::LateUpdate() {
    ChatBubble* b = bubble.get();
    Camera* camera = Camera::main();
    if (!b || !b->back || !camera) return;
    const Vec3 right = camera->transform().rotation() * Vec3{1, 0, 0};
    b->transform().SetPosition(transform().TransformPoint(anchor_) - right * (b->back->size.x * 0.5f));
}

void BubbleSpeaker::Update() {
    if (!player_) player_ = GameObject::FindWithTag(MyTags::PLAYER_TAG);
    ChatBubble* b = bubble.get();
    GameObject* player = player_.get();
    if (!b || !player || !lines || lines->dialogText.empty()) return;
    Vec3 d = player->transform().position() - transform().position();
    // Height is ignored, so only the distance along the ground counts.
    d.y = 0;
    const float distance = glm::length(d);
    if (!talking_ && distance < radius) {
        talking_ = true;
        b->TriggerBubble(lines->dialogText[next_ % lines->dialogText.size()]);
        ++next_;
    } else if (talking_ && distance > radius + 3) {
        // The extra 3 units stop flicker at the edge: with radius 9, talk starts below 9 and ends
        // above 12.
        talking_ = false;
        b->FadeOut();
    }
}

}  // namespace rezo
