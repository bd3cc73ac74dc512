#pragma once
// MenuScript: the main menu. It opens on the first screen, which any touch, click, key or pad
// button leaves (once per launch: after signing in, the menu opens without it); it shows the
// version, floats the robot figure, plays the menu's sounds, fills the info pop-up of the
// menu entries that are not open yet, and sends the player to the arcade run or the tutorial
// through the scene loader.

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <string>

namespace rezo {

class AccountLogin;
class AudioSource;
class GameObject;
class RectTransform;
class ScreenFade;
class Text;

class MenuScript : public Behaviour {
public:
    // Designer-set.
    Ref<ScreenFade> firstScreenFade;  // the first screen's fade, enabled to play it
    Ref<Text> version;
    Ref<Text> action;
    bool onFirstScreen = true;
    Ref<RectTransform> robotTransform;
    float initRobotY = 0;
    Ref<Text> PopUpTitleText;
    Ref<Text> PopUpContentText;
    Ref<AudioSource> menuAudio;
    AudioClipRef tapSound;
    AudioClipRef buttonSound;
    Ref<AccountLogin> login;
    // The menu shown once the first screen is left, and the info pop-up's panel.
    Ref<GameObject> mainPanel;
    Ref<GameObject> popUpPanel;

    void PlayButtonSound();
    void GoToArcadeMode();
    void GoToTutorial();
    void ActivatePopUP(const std::string& buttonName);
    void ClosePopUp();

    // The text of an info pop-up by its button's name, or null for a name outside the table.
    // The Spanish name of a menu entry of the pop-up table (the name itself for any other).
    static std::string SpanishTitle(const std::string& buttonName);
    static const char* PopUpText(const std::string& buttonName);
    // "CLOSED BETA V" and the game's version.
    static std::string VersionText();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void LeaveFirstScreen();
    static bool AnyPress();
    float robotTime_ = 0;
};

}  // namespace rezo
