#include "game/scenes/scene_list.h"

#include "game/flow/scene_flags.h"
#include "game/scenes/arena_scene.h"
#include "game/scenes/beta_end_scene.h"
#include "game/scenes/boot_scene.h"
#include "game/scenes/boss_lab_scene.h"
#include "game/scenes/enemy_lab_scene.h"
#include "game/scenes/floor_scenes.h"
#include "game/scenes/samurai_floor_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/ui_demo_scene.h"
#include "game/core/scene_music.h"
#include "game/templates/ui/scene_loader_template.h"

#include "engine/audio/sound_library.h"
#include "engine/content/asset_library.h"
#include "engine/content/content_error.h"
#include "engine/demos/showcase_scene.h"
#include "engine/core/game_object.h"

#include <string>

namespace rezo {

void RegisterScenes(SceneManager& scenes) {
    // The game starts in the menu, build index 0, which the pause and game-over menus load too.
    scenes.Register(kMenuSceneName, 0, BuildMenuScene);
    scenes.Register(kBootSceneName, 1, BuildBootScene);
    scenes.Register(kRezoFloorSceneName, 2, BuildRezoFloorScene);
    scenes.Register(kRezo2FloorSceneName, 3, BuildRezo2FloorScene);
    scenes.Register(kRezo3FloorSceneName, 4, BuildRezo3FloorScene);
    scenes.Register(kTutorialSceneName, 5, BuildTutorialScene);
    scenes.Register(kSamuraiFloorSceneName, 9, BuildSamuraiFloorScene);
    scenes.Register(kMainMenuSceneName, 6, BuildMenuScene);
    // The training arena under the name the menu controller loads it by.
    scenes.Register(kDemoSceneName, 7, BuildArenaScene);
    scenes.Register(kBetaEndSceneName, 8, BuildBetaEndScene);
    // Scenes for development and demos take build indices from 20.
    scenes.Register(kArenaSceneName, 20, BuildArenaScene);
    scenes.Register(kShowcaseSceneName, 21, BuildShowcaseScene);
    scenes.Register(kUiDemoSceneName, 22, BuildUiDemoScene);
    scenes.Register(kEnemyLabSceneName, 23, BuildEnemyLabScene);
    scenes.Register(kBossLabSceneName, 24, BuildBossLabScene);

    // The music table names only scenes there are.
    for (const std::string& name : SceneMusic::ScenesWithMusic()) {
        if (!scenes.IsRegistered(name))
            throw ContentError(DataPath("audio/scene_music.json"), "scenes.scene", "no scene named \"" + name + "\"");
    }
    // Every scene holds a scene loader, made first: the run's first scene gives the run its
    // loader, and the copies in later scenes remove themselves. Its music, made last, starts
    // with the scene. Before all, the flags the last scene left behind are put back.
    for (const std::string& name : scenes.RegisteredNames()) {
        const SceneManager::Registration* reg = scenes.FindRegistration(name);
        SceneManager::Builder build = reg->builder;
        const std::string music = SceneMusic::MusicOf(name);
        scenes.Register(name, reg->buildIndex, [build, music](Scene& scene) {
            PutBackSceneFlags();
            SpawnSceneLoader(scene);
            build(scene);
            if (!music.empty()) scene.CreateGameObject("SceneMusic").AddComponent<SceneMusic>().clip = SoundLibrary::Get(music);
        });
    }
}

}  // namespace rezo
