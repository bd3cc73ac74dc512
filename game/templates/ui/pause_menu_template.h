#pragma once
// The pause menu of every scene the player plays in: the "PauseMenu" canvas with its panel
// (resume, stats, menu, quit), hidden, the on-screen pause button in the HUD's corner, and the
// pause behaviour on the scene's "GameController".

#include "game/templates/hud_template.h"

namespace rezo {

class GameObject;
class MenuPausa;

MenuPausa& SpawnPauseMenu(GameObject& controller, const HudLayout& hud);

}  // namespace rezo
