#pragma once
// MenuPausa: the in-game pause menu. Escape, the pad's Start or the on-screen pause button open
// it and stop time; the same keys (or Resume) close it and let time run again. From it: the
// weapon and stats page, back to the menu (the scene of build index 0), or quitting the game.

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <string>

namespace rezo {

class GameObject;

class MenuPausa : public Behaviour {
public:
    // Designer-set.
    Ref<GameObject> pauseMenuUI;
    // The HUD's weapon and stats page, opened from the menu and closed with it.
    Ref<GameObject> statsPage;
    // Heard as the game stops and as it runs again, from `source`.
    AudioClipRef pauseSound, resumeSound;
    Ref<AudioSource> source;
    static bool GameIsPaused;

    void Pause();
    void Resume();
    // Opens or closes the weapon and stats page.
    void ToggleStats();
    void LoadMenu(const std::string& sceneName);
    void QuitGame();
    void SetActive(GameObject* obj);
    void SetUnactive(GameObject* obj);

protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace rezo
