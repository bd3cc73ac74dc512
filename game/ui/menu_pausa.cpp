#include "game/ui/menu_pausa.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"

#include "game/core/singleton.h"
#include "game/ui/game_over_menu.h"
#include "game/ui/settings_page.h"

namespace rezo {

bool MenuPausa::GameIsPaused = false;

void MenuPausa::Update() {
    if (!Input::ControlDown("pause")) return;
    // The settings page over the pause menu takes its own keys (Escape leaves it, not the pause).
    if (SettingsPage::HoldsPauseKey()) return;
    // Nothing to pause behind the loading screen.
    if (Singleton::Instance().LoadingScreenRunning() && !GameIsPaused) return;
    if (GameIsPaused) {
        Resume();
    } else {
        Pause();
    }
}

void MenuPausa::Pause() {
    // The game-over menu is a menu of its own, with its own time: pausing over it and resuming
    // would run time at full speed under it.
    if (GameOverMenu* over = FindObjectOfType<GameOverMenu>(); over && over->showing()) return;
    if (GameObject* ui = pauseMenuUI.get()) ui->SetActive(true);
    Time::SetTimeScale(0);
    GameIsPaused = true;
    if (AudioSource* s = source.get(); s && pauseSound) s->PlayOneShot(pauseSound);
}

void MenuPausa::Resume() {
    if (GameObject* ui = pauseMenuUI.get()) ui->SetActive(false);
    SetUnactive(statsPage.get());
    Time::SetTimeScale(1);
    if (AudioSource* s = source.get(); s && resumeSound && GameIsPaused) s->PlayOneShot(resumeSound);
    GameIsPaused = false;
}

void MenuPausa::ToggleStats() {
    if (GameObject* page = statsPage.get()) page->SetActive(!page->activeSelf());
}

// The scene name is ignored: the menu is loaded by index 0, after time is running again.
void MenuPausa::LoadMenu(const std::string& /*sceneName*/) {
    Log::Info("Loading menu...");
    Time::SetTimeScale(1);
    GameIsPaused = false;
    SceneManager::Get().LoadScene(0);
}

void MenuPausa::QuitGame() {
    Log::Info("Loading exit...");
    Application::Quit();
}

void MenuPausa::SetActive(GameObject* obj) {
    if (obj) obj->SetActive(true);
}

void MenuPausa::SetUnactive(GameObject* obj) {
    if (obj) obj->SetActive(false);
}

void MenuPausa::OnDestroy() {
    // A scene left while paused (the T key) does not leave the next one frozen.
    if (!GameIsPaused) return;
    GameIsPaused = false;
    Time::SetTimeScale(1);
}

}  // namespace rezo
