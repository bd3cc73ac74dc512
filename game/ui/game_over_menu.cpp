/*
 * Opens and leaves the menu by changing its object, the time scale and the run's state in the
 * Singleton together. Update opens it on a fall; continuing, going to the menu and restarting each
 * set time back to 1 and life to 450. Whether the second chance is spent is kept in the run, and
 * decides both if its button shows and if ContinueGame does anything.
 */
#include "game/ui/game_over_menu.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/bosses/oni_floor_controller.h"
#include "game/core/scene_names.h"
#include "game/core/singleton.h"

namespace rezo {

namespace {

constexpr float kNewRunLife = 450;

}  // namespace

void GameOverMenu::Update() {
    Singleton& run = Singleton::Instance();
    GameObject* ui = gameOverUI.get();
    // While the menu is up the check stops, so a player who is still falling does not open it
    // again each frame.
    if (!run.IsInOniRoom() || (ui && ui->activeSelf())) return;
    GameObject* fallen = GameObject::Find("Player");
    if (fallen && fallen->transform().position().y < kFallHeight) GameOver(*fallen);
}

void GameOverMenu::GameOver(GameObject& _player) {
    if (GameObject* button = adButton.get()) button->SetActive(!Singleton::Instance().RewardAdUsed());
    player = _player;
    if (GameObject* ui = gameOverUI.get()) ui->SetActive(true);
    Time::SetTimeScale(0.1f);
}

bool GameOverMenu::showing() const {
    const GameObject* ui = gameOverUI.get();
    return ui && ui->activeSelf();
}

void GameOverMenu::LoadAd() { Time::SetTimeScale(0); }

void GameOverMenu::ContinueGame() {
    Singleton& run = Singleton::Instance();
    if (run.RewardAdUsed()) return;
    GameObject* p = player.get();
    // The player is moved before the menu closes. Left below kFallHeight, they would make Update
    // open it again.
    if (run.IsInOniRoom() && p) {
        if (GameObject* controller = GameObject::Find("OniFloorController")) {
            if (auto* tiles = controller->GetComponent<OniFloorController>()) tiles->PlayerSecondChance(*p);
        }
    }
    run.SetPlayerLife(kNewRunLife);
    if (p) p->SetActive(true);
    if (GameObject* ui = gameOverUI.get()) ui->SetActive(false);
    Time::SetTimeScale(1);
    run.SetRewardAdUsed(true);
}

void GameOverMenu::LoadMenu() {
    Time::SetTimeScale(1);
    Singleton& run = Singleton::Instance();
    run.SetRewardAdUsed(false);
    run.SetIsInOniRoom(false);
    run.SetPlayerLife(kNewRunLife);
    SceneManager::Get().LoadScene(0);
}

void GameOverMenu::ResetGame() {
    Singleton& run = Singleton::Instance();
    run.SetPlayerLife(kNewRunLife);
    run.SetIsInOniRoom(false);
    run.SetRewardAdUsed(false);
    Time::SetTimeScale(1);
    SceneManager::Get().LoadScene(kDemoSceneName);
}

}  // namespace rezo
