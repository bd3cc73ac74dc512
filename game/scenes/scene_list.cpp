#include "game/scenes/scene_list.h"

#include "game/scenes/arena_scene.h"
#include "game/scenes/boot_scene.h"
#include "game/scenes/boss_lab_scene.h"
#include "game/scenes/enemy_lab_scene.h"
#include "game/scenes/floor_scenes.h"
#include "game/scenes/samurai_floor_scene.h"
#include "game/scenes/showcase_scene.h"
#include "game/scenes/ui_demo_scene.h"

namespace rezo {

void RegisterScenes(SceneManager& scenes) {
    // Build index 0 is kept for the main menu, which the pause and game-over menus load.
    scenes.Register(kBootSceneName, 1, BuildBootScene);
    scenes.Register(kRezoFloorSceneName, 2, BuildRezoFloorScene);
    scenes.Register(kRezo2FloorSceneName, 3, BuildRezo2FloorScene);
    scenes.Register(kRezo3FloorSceneName, 4, BuildRezo3FloorScene);
    scenes.Register(kTutorialSceneName, 5, BuildTutorialScene);
    scenes.Register(kSamuraiFloorSceneName, 9, BuildSamuraiFloorScene);
    // Scenes for development and demos take build indices from 20.
    scenes.Register(kArenaSceneName, 20, BuildArenaScene);
    scenes.Register(kShowcaseSceneName, 21, BuildShowcaseScene);
    scenes.Register(kUiDemoSceneName, 22, BuildUiDemoScene);
    scenes.Register(kEnemyLabSceneName, 23, BuildEnemyLabScene);
    scenes.Register(kBossLabSceneName, 24, BuildBossLabScene);
}

}  // namespace rezo
