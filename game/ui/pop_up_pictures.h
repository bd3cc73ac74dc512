#pragma once
// The pictures pop-up windows show, drawn from shapes and found by name ("doors", "pickups",
// "treasure", "weapons").

#include "engine/render/sprite.h"

#include <string>
#include <vector>

namespace rezo {

// The picture of that name, or null.
SpriteRef PopUpPicture(const std::string& name);
std::vector<std::string> PopUpPictureNames();

}  // namespace rezo
