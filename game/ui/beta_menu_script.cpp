/*
 * Three button handlers: two load a scene through the scene loader and do nothing when none is
 * found, while the third opens a web address from the settings.
 */
#include "game/ui/beta_menu_script.h"

#include "engine/platform/application.h"

#include "game/core/game_settings.h"
#include "game/core/scene_names.h"
#include "game/flow/scene_loader.h"

namespace rezo {

void BetaMenuScript::PlayAgain() {
    if (SceneLoader* loader = SceneLoader::Find()) loader->LoadScene(kRezoFloorSceneName);
}

void BetaMenuScript::GoToMainScreen() {
    if (SceneLoader* loader = SceneLoader::Find()) loader->LoadScene(kMenuSceneName);
}

void BetaMenuScript::Feedback() { Application::OpenURL(Settings().feedbackUrl); }

}  // namespace rezo
