#pragma once
// The run state's flags that belong to the scene that set them: a cinematic or dialogue holding
// the game, the Oni's fight under way, and the time scale of a menu or hit-stop. Whatever way a
// scene is left (the T key, the pause menu's MENU, a death, a portal, a rebuild), the next one
// starts with them put back.

namespace rezo {

void PutBackSceneFlags();

}  // namespace rezo
