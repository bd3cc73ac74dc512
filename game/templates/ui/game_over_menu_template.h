#pragma once
// The game-over menu of the Oni's floor: a dimmed screen with its title and the Continue, Menu
// and Restart buttons, hidden until a fall shows it.

#include "engine/core/scene.h"

namespace rezo {

class GameOverMenu;

GameOverMenu& BuildGameOverMenu(Scene& scene);

}  // namespace rezo
