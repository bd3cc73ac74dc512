#pragma once
// GameOverMenu: the menu of a fall through the Oni's floor during its fight. Time slows while
// it shows; Continue (once per run) puts the player back on a tile of the floor with full life,
// Menu goes to the main menu and Restart to a new game, both clearing the second chance.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rezo {

class GameOverMenu : public Behaviour {
public:
    static constexpr float kFallHeight = -1.0f;

    Ref<GameObject> gameOverUI;  // designer-set
    Ref<GameObject> player;
    Ref<GameObject> adButton;  // designer-set: the second chance

    void GameOver(GameObject& _player);
    void LoadAd();
    void ContinueGame();
    void LoadMenu();
    void ResetGame();
    // Whether the menu is up (time slowed, waiting for a choice).
    bool showing() const;

protected:
    // Watches for the player dropping below the floor while the Oni's fight is on.
    void Update() override;
};

}  // namespace rezo
