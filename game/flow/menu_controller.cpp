/*
 * Writes a new run's starting values into the shared Singleton when the menu starts, and serves
 * buttons that load a scene or quit. Play resets nothing itself: it relies on Start having run.
 */
#include "game/flow/menu_controller.h"

#include "engine/core/scene_manager.h"
#include "engine/platform/application.h"

#include "game/core/scene_names.h"
#include "game/core/singleton.h"

namespace rezo {

void menuController::Start() {
    Singleton& run = Singleton::Instance();
    run.SetPlayerLife(450);
    run.SetActualBullet(0);
    run.SetActualWeapon(0);
    run.SetExtraSpeed(1);
    run.SetExtraDamage(1);
    run.SetExtraLife(1);
    run.SetP_ExtraLife(0.25f);
    run.SetP_ExtraDamage(0.25f);
    run.SetP_ExtraSpeed(0.25f);
    // Covers slots 0 to 2, overwriting whatever passives an earlier run left there.
    for (int i = 0; i < 3; ++i) run.SetListPasivas(i, emtyPaiva);
}

void menuController::Play() { SceneManager::Get().LoadScene(kDemoSceneName); }

void menuController::Quit() { Application::Quit(); }

void menuController::ReturnMainMenu() { SceneManager::Get().LoadScene(kMainMenuSceneName); }

}  // namespace rezo
