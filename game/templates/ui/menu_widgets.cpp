/*
 * Gives the menus one look: buttons with a colour for each state and dark rounded panels, both
 * placed by anchor, position and size.
 */
#include "game/templates/ui/menu_widgets.h"

#include "engine/ui/ui_builder.h"

namespace rezo {

// The button comes back without an action; the caller adds its own to onClick.
Button& MenuButton(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& label) {
    // A white image: the state colours are the colours seen.
    Button& button = UiBuilder::CreateButton(name, parent, anchor, position, size, label, Color::white);
    button.normalColor = Color(0.18f, 0.32f, 0.58f, 1);
    button.highlightedColor = Color(0.28f, 0.48f, 0.82f, 1);
    button.pressedColor = Color(0.12f, 0.22f, 0.42f, 1);
    button.selectedColor = Color(0.98f, 0.62f, 0.18f, 1);
    button.disabledColor = Color(0.3f, 0.3f, 0.35f, 0.6f);
    return button;
}

// The rounded sprite is made for the `size` given, so a different size needs a new sprite.
Image& MenuPanel(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    return UiBuilder::CreateImage(name, parent, anchor, position, size, Color(0.04f, 0.05f, 0.09f, 1),
                                  Sprites::RoundedRect(size, 36));
}

}  // namespace rezo
