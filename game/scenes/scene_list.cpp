#include "game/scenes/scene_list.h"

#include "game/scenes/boot_scene.h"

namespace rezo {

void RegisterScenes(SceneManager& scenes) {
    // Build index 0 is kept for the main menu, which the pause and game-over menus load.
    scenes.Register(kBootSceneName, 1, BuildBootScene);
}

}  // namespace rezo
