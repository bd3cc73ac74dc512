#include "game/game_setup.h"

#include "engine/input/control_system.h"
#include "game/core/game_trace.h"
#include "game/scenes/arena_scene.h"
#include "game/scenes/boss_lab_scene.h"
#include "game/scenes/scene_list.h"

namespace rezo {

GameHooks MakeGameHooks() {
    GameHooks hooks;
    hooks.title = "Rezo";
    // The game starts in the training arena until it has a main menu.
    hooks.startScene = kArenaSceneName;
    hooks.setup = [](Runtime& runtime) {
        RegisterScenes(runtime.scenes());
        // Keys, mouse and pads drive the sticks and controls in every scene, with or without
        // on-screen controls.
        ControlSystem::Get();
    };
    hooks.checkSettings = CheckLabSetting;
    hooks.addTraceSections = AddGameTraceSections;
    return hooks;
}

}  // namespace rezo
