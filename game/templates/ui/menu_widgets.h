#pragma once
// The menus' shared pieces: a menu button whose focus (keys, pad) shows in a warm colour and
// whose hover shows lighter, and a dark panel.

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <string>

namespace rezo {

Button& MenuButton(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& label);
Image& MenuPanel(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size);

}  // namespace rezo
