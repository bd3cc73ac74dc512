/*
 * Each function makes a game object, adds its components and returns the main one by reference, so
 * the caller can go on setting fields. CreateImage and CreateText build on CreateElement, and
 * CreateButton and CreateJoystick are put together from those. Only the parts meant to take a
 * press stay raycast targets, which decides what UiSystem::Raycast finds.
 */
#include "engine/ui/ui_builder.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace rezo::UiBuilder {

Canvas& CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& o = GameObject::Create(name, scene);
    RectTransform& r = o.AddComponent<RectTransform>();
    r.anchorMin = Vec2(0);
    r.anchorMax = Vec2(0);
    Canvas& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

RectTransform& CreateElement(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position,
                             Vec2 size, Vec2 pivot) {
    GameObject& o = GameObject::CreateChild(name, parent.transform());
    RectTransform& r = o.AddComponent<RectTransform>();
    r.Place(anchor, position, size, pivot);
    return r;
}

Image& CreateImage(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                   Color color, SpriteRef sprite) {
    RectTransform& r = CreateElement(name, parent, anchor, position, size);
    Image& image = r.gameObject().AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    // A sprite with a border is drawn sliced. This covers the sprite passed here only: one
    // assigned to the image later leaves the type as it is.
    if (image.sprite && image.sprite->border != Vec4(0)) image.type = Image::Type::Sliced;
    return image;
}

Text& CreateText(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& text, float fontSize, TextAlignment alignment) {
    RectTransform& r = CreateElement(name, parent, anchor, position, size);
    Text& label = r.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    // Raycast passes over labels, so a press on the text finds whatever target lies beneath it,
    // such as the image of a button.
    label.raycastTarget = false;
    return label;
}

Button& CreateButton(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                     const std::string& label, Color color) {
    Image& image =
        CreateImage(name, parent, anchor, position, size, color, Sprites::RoundedRect({48, 48}, 16));
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&image);
    // The font size follows the height of the button: a height of 100 gives 42. Changing the size
    // of the button later does not change it.
    Text& text = CreateText("Text", image.rectTransform(), Vec2(0.5f), Vec2(0), size, label, size.y * 0.42f,
                            TextAlignment::Center);
    text.rectTransform().Stretch(Vec4(8));
    text.wrap = false;
    return button;
}

Joystick& CreateJoystick(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position,
                         Vec2 areaSize, float diameter, const std::string& stick, Joystick::Mode mode) {
    // The area takes the touches; it is a clear image so that it is hit.
    Image& area = CreateImage(name, parent, anchor, position, areaSize, Color::clear);
    // The ring and the handle are not raycast targets, so a touch on them lands on the area, whose
    // object holds the Joystick.
    Image& background = CreateImage("Background", area.rectTransform(), Vec2(0.5f), Vec2(0), Vec2(diameter),
                                    Color(1, 1, 1, 0.55f), Sprites::Ring(128, 10));
    background.raycastTarget = false;
    // The handle is a child of the ring, so it moves along with it. Its size is a fixed share of
    // the ring: a diameter of 200 gives a handle of 84.
    Image& handle = CreateImage("Handle", background.rectTransform(), Vec2(0.5f), Vec2(0),
                                Vec2(diameter * 0.42f), Color(1, 1, 1, 0.85f), Sprites::Circle(96));
    handle.raycastTarget = false;
    Joystick& joystick = area.gameObject().AddComponent<Joystick>();
    joystick.mode = mode;
    joystick.stick = stick;
    joystick.background = Ref<RectTransform>(&background.rectTransform());
    joystick.handle = Ref<RectTransform>(&handle.rectTransform());
    return joystick;
}

}  // namespace rezo::UiBuilder
