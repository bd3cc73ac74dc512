#pragma once
// UiBuilder: short ways to build interface hierarchies in code (scenes and tests): a canvas,
// elements placed by anchor, images, labels, buttons and joysticks.

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <string>

namespace rezo::UiBuilder {

// A root object with a Canvas and its RectTransform.
Canvas& CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
// A child element at an anchor of its parent: `position` of its pivot from the anchor point.
RectTransform& CreateElement(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position,
                             Vec2 size, Vec2 pivot = Vec2(0.5f));
Image& CreateImage(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                   Color color = Color::white, SpriteRef sprite = nullptr);
Text& CreateText(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& text, float fontSize = 36,
                 TextAlignment alignment = TextAlignment::TopLeft);
// A rounded button with a centred label (the label is not a raycast target).
Button& CreateButton(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                     const std::string& label, Color color = Color(0.2f, 0.45f, 0.85f, 1));
// A stick with its touch area, background ring and handle; `stick` names the input stick.
Joystick& CreateJoystick(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position,
                         Vec2 areaSize, float diameter, const std::string& stick,
                         Joystick::Mode mode = Joystick::Mode::Fixed);

}  // namespace rezo::UiBuilder
