#pragma once
// Sprite: a 2-D image the interface draws (icons, panels). The game has no image files: its
// sprites are drawn from shapes by the interface layer; a sprite is shared, read-only content.

#include "engine/math/types.h"

#include <memory>
#include <string>

namespace rezo {

struct Sprite {
    std::string name;
    Vec2 size{64, 64};
    Color tint = Color::white;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace rezo
