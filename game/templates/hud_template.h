#pragma once
// The in-game HUD: a canvas "HUD" with the life bar, the magazine and reload bar, the charge
// bar, the gun icon, the boss bar (its name is the bar's third child), the passive icons, the
// pause screen's weapon and stats panel, the on-screen controls (both sticks, the dash, melee
// and change-view buttons with the three view icons), and the toast naming what the player takes.

#include "engine/core/ref.h"
#include "engine/core/scene.h"

#include <array>

namespace rezo {

class GameObject;
class Image;
class Text;
class Joystick;
class Button;

struct HudLayout {
    Ref<GameObject> root;
    Ref<GameObject> gameplayHUD;  // the controls panel, hidden during cinematics
    Ref<Image> lifeFill;
    Ref<Image> magazineFill;
    Ref<GameObject> chargeHolder;
    Ref<Image> chargeFill;
    Ref<Image> weaponIcon;
    Ref<GameObject> bossBar;
    std::array<Ref<Image>, 6> passiveIcons;
    Ref<Text> passiveDescription;
    Ref<GameObject> pausePanel;
    Ref<Text> weaponDescription;
    Ref<Text> stats;
    Ref<Image> redBorder;
    Ref<GameObject> toast;  // the short note of what the player just took
    Ref<Text> toastText;
    Ref<Joystick> moveStick;
    Ref<Joystick> aimStick;
    Ref<Button> dashButton;
    Ref<Button> meleeButton;
    Ref<Button> viewButton;
    std::array<Ref<GameObject>, 3> viewIcons;
};

HudLayout BuildHud(Scene& scene);

}  // namespace rezo
