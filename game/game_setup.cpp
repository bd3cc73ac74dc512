#include "game/game_setup.h"

#include "game/core/game_trace.h"
#include "game/scenes/boot_scene.h"
#include "game/scenes/scene_list.h"

namespace rezo {

GameHooks MakeGameHooks() {
    GameHooks hooks;
    hooks.title = "Rezo";
    hooks.startScene = kBootSceneName;
    hooks.setup = [](Runtime& runtime) { RegisterScenes(runtime.scenes()); };
    hooks.addTraceSections = AddGameTraceSections;
    return hooks;
}

}  // namespace rezo
