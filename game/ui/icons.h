#pragma once
// The game's icons: 64 × 64 pictures drawn from shapes, white on clear (tinted by the image that
// shows them).

#include "engine/render/sprite.h"

namespace rezo::Icons {

SpriteRef Pause();
SpriteRef Play();
SpriteRef Dash();
SpriteRef Sword();
SpriteRef Map();
SpriteRef Camera();
SpriteRef Heart();

}  // namespace rezo::Icons
