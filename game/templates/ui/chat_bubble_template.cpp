/*
 * Assembles a speech bubble under a parent object: a root carrying the canvas, animator and
 * ChatBubble, with a background plate and a text label as its two children. The label carries its
 * own audio source and reader, so the returned component sits one level above the text it
 * presents.
 */
#include "game/templates/ui/chat_bubble_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "game/dialogue/chat_bubble.h"
#include "game/templates/ui/tag_reader.h"

namespace rezo {

ChatBubble& BuildChatBubble(GameObject& parent, const Vec3& localPosition) {
    GameObject& root = GameObject::Create("ChatBubble");
    root.transform().SetParent(&parent.transform(), false);
    root.transform().SetLocalPosition(localPosition);
    root.SetLayer(LayerMask::NameToLayer("UI"));
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.sizeDelta = {20, 4};
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;

    GameObject& back = GameObject::Create("Back");
    back.transform().SetParent(&root.transform(), false);
    // The plate is offset by 0.05 in depth, so it and the label don't share one plane.
    back.transform().SetLocalPosition({0, 0, 0.05f});
    SpriteRenderer& plate = back.AddComponent<SpriteRenderer>();
    plate.sprite = Sprites::RoundedRect({256, 96}, 40);
    plate.color = Color(0.06f, 0.08f, 0.13f, 0.92f);

    Text& label = UiBuilder::CreateText("Text", rect, Vec2(0.5f), {0, 0}, {30, 2}, "", 0.5f, TextAlignment::Center);
    label.wrap = false;
    label.raycastTarget = false;
    label.color = Color(0.85f, 0.97f, 1, 1);
    GameObject& text = label.gameObject();
    // The text object is inactive while its audio source and reader are attached, and is switched
    // on only once both are in place. Keep new setup of the reader between the two SetActive
    // calls.
    text.SetActive(false);
    AudioSource& source = text.AddComponent<AudioSource>();
    source.volume = 0.5f;
    // The label's units are metres here: the dance lifts a quarter letter.
    AddTagReader(text, label, nullptr, source, true, 0.12f);
    text.SetActive(true);

    root.AddComponent<Animator>(AnimatorController::Get("chat_bubble"));
    return root.AddComponent<ChatBubble>();
}

}  // namespace rezo
