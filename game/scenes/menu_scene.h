#pragma once
// "Menu" (build index 0, where the game starts) and "MainMenu", its second name: the first
// screen, the sign-in step and the main menu: the arcade run, the tutorial, the training arena,
// the info entries with their pop-up, and quitting. A new run's values are put in as it opens.

#include "engine/core/scene.h"
#include "game/core/scene_names.h"

namespace rezo {

void BuildMenuScene(Scene& scene);

}  // namespace rezo
