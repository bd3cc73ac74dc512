#pragma once
// "UIDemo": a screen that shows the interface at work: plain and rich text with a dancing word,
// a letter-by-letter line, filled bars, buttons (one pauses the game, showing that the
// interface keeps running), on-screen buttons bound to controls, and both sticks, drivable by
// mouse, keyboard, pad and touch alike.

#include "engine/core/scene.h"
#include "game/core/scene_names.h"

namespace rezo {

void BuildUiDemoScene(Scene& scene);

}  // namespace rezo
