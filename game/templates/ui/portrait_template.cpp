/*
 * Draws a dialogue bust from flat shapes and gives it an animator and the controller that drives
 * it. The look picks the palette, the head's shape, the face parts and the animator controller;
 * glow, body and collar are common to both. Parts are nested so that moving the head carries the
 * face along, and later parts cover earlier ones, so the order of creation matters.
 */
#include "game/templates/ui/portrait_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_builder.h"
#include "game/dialogue/anim_dialogue_controller.h"

namespace rezo {
namespace {

// Every part ignores pointers, so a portrait never blocks a tap meant for what lies behind it.
Image& Part(const std::string& name, RectTransform& parent, Vec2 position, Vec2 size, Color color, SpriteRef sprite) {
    Image& image = UiBuilder::CreateImage(name, parent, Vec2(0.5f), position, size, color, std::move(sprite));
    image.raycastTarget = false;
    return image;
}

RectTransform& Rect(Image& image) { return *image.GetComponent<RectTransform>(); }

// Filled by position in BuildPortrait, so reordering these fields would silently swap colours.
struct Palette {
    Color body, head, visor, eyes, mouth, accent;
};

}  // namespace

AnimDialogueController& BuildPortrait(RectTransform& parent, const std::string& name, PortraitLook look, float x,
                                      float y) {
    const bool guide = look == PortraitLook::Guide;
    const Palette p = guide ? Palette{Color(0.16f, 0.55f, 0.62f, 1), Color(0.82f, 0.87f, 0.93f, 1),
                                      Color(0.08f, 0.1f, 0.16f, 1), Color(0.35f, 0.95f, 1, 1),
                                      Color(0.35f, 0.95f, 1, 1), Color(1, 0.78f, 0.25f, 1)}
                            : Palette{Color(0.55f, 0.18f, 0.22f, 1), Color(0.95f, 0.78f, 0.65f, 1),
                                      Color(0.2f, 0.22f, 0.3f, 1), Color(1, 0.6f, 0.2f, 1),
                                      Color(0.45f, 0.2f, 0.2f, 1), Color(0.3f, 0.75f, 1, 1)};
    RectTransform& root = UiBuilder::CreateElement(name, parent, Vec2(0.5f), {x, y}, {440, 560});
    // A soft disc behind the bust.
    Part("Glow", root, {0, 20}, {500, 500}, Color(p.accent.r, p.accent.g, p.accent.b, 0.18f), Sprites::Circle(128));
    // The body's top edge is at -70 and the collar spans -120 to -60, hiding the seam. The
    // fighter's head reaches down to -65 and touches the collar; the guide's ends at -50, leaving
    // a neck gap of 10.
    Part("Body", root, {0, -190}, {400, 240}, p.body, Sprites::RoundedRect({400, 240}, 90));
    Part("Collar", root, {0, -90}, {180, 60}, p.accent, Sprites::RoundedRect({180, 60}, 26));
    Image& head = guide ? Part("Head", root, {0, 70}, {280, 240}, p.head, Sprites::RoundedRect({280, 240}, 100))
                        : Part("Head", root, {0, 70}, {250, 270}, p.head, Sprites::Circle(128));
    RectTransform& headRect = Rect(head);
    if (guide) {
        // The rod spans 115 to 185 above the head's centre. The head's top is at 120, so the rod
        // starts 5 units inside it, and the tip, centred at 190, covers its upper end.
        Part("Antenna", headRect, {0, 150}, {14, 70}, p.body, Sprites::RoundedRect({14, 70}, 7));
        Part("AntennaTip", headRect, {0, 190}, {36, 36}, p.accent, Sprites::Circle(64));
        Image& visor = Part("Visor", headRect, {0, 25}, {220, 90}, p.visor, Sprites::RoundedRect({220, 90}, 40));
        Part("EyeL", Rect(visor), {-50, 0}, {40, 40}, p.eyes, Sprites::Circle(64));
        Part("EyeR", Rect(visor), {50, 0}, {40, 40}, p.eyes, Sprites::Circle(64));
        Part("Mouth", headRect, {0, -60}, {100, 18}, p.mouth, Sprites::RoundedRect({100, 18}, 9));
    } else {
        // The fighter's helmet over the face, its visor pushed up.
        Part("Helmet", headRect, {0, 70}, {290, 170}, p.body, Sprites::RoundedRect({290, 170}, 80));
        Image& visor = Part("Visor", headRect, {0, 120}, {210, 50}, p.accent, Sprites::RoundedRect({210, 50}, 24));
        (void)visor;
        // A clear image without a sprite, there only to group the two eyes so that they can be
        // moved or scaled as one. The guide's eyes have the visor as their parent instead.
        Image& eyes = Part("Eyes", headRect, {0, 0}, {160, 40}, Color::clear, nullptr);
        // The fighter's eyes take the palette's visor colour and its visor takes the accent, so
        // editing those entries affects different parts than in the guide.
        Part("EyeL", Rect(eyes), {-45, 0}, {30, 30}, p.visor, Sprites::Circle(64));
        Part("EyeR", Rect(eyes), {45, 0}, {30, 30}, p.visor, Sprites::Circle(64));
        Part("Mouth", headRect, {0, -70}, {70, 16}, p.mouth, Sprites::RoundedRect({70, 16}, 8));
    }
    GameObject& o = root.gameObject();
    Animator& animator = o.AddComponent<Animator>(AnimatorController::Get(guide ? "portrait_guide" : "portrait_fighter"));
    AnimDialogueController& controller = o.AddComponent<AnimDialogueController>();
    controller.anim = animator;
    return controller;
}

}  // namespace rezo
