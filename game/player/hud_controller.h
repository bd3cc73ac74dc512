#pragma once
// HUDController: drives the in-game HUD from the player's shooter and life: the magazine and
// reload bar, the life bar, the gun icon, the charge bar, the passive icons, the boss bar and
// the pause screen's weapon text and stats. Sits on "GameController", where bosses find it.
// It fixes the game's frame rate at 30 per second.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

#include <string>

namespace rezo {

class BulletBehavior;
class GameObject;
class PlayerMovement;
class ShootScript;
struct Gun;

class HUDController : public Behaviour {
public:
    // --- set by the template ---
    Ref<GameObject> canvas;
    Ref<ShootScript> wepon;
    Ref<PlayerMovement> playerLife;
    Ref<Image> weaponHUD;
    Ref<Text> weaponDesc;
    Ref<Text> statsText;
    Ref<Image> FillCharger;
    Ref<Image> FillChargeShoot;
    Ref<Image> img_PlayerLife;
    Ref<GameObject> chargueShootObject;
    Ref<Image> pasiva1, pasiva2, pasiva3, pasiva4, pasiva5, pasiva6;
    Ref<BulletBehavior> bulletBehavior;
    Ref<Text> txt_PaivaDes;
    Ref<GameObject> bossBar;
    Ref<GameObject> toast;  // the toast's panel; set by the template
    Ref<Text> toastText;

    void ShowBossLife();
    void HideBossLife();
    void ChangeBossBarText(const std::string& _text);
    void UpdateText(int i);
    void RestartText();

    // Seconds a toast stays, the last of them fading.
    static constexpr float kToastTime = 2.2f;
    static constexpr float kToastFade = 0.5f;
    // Shows `text` in the toast for a moment, over whatever it showed.
    void ShowToast(const std::string& text);
    // The same on the HUD of the scene's "GameController", when it has one.
    static void Toast(const std::string& text);

    void ChargerBar();
    void ActualizarVida();
    void ActualizarArma(SpriteRef sprite);
    void ActivateCanvas();
    void ChargeShoot();
    void UpdatePasiveColor();
    void DatosMenuPersonajePausa();

    // The stats block of the pause screen, for a life, maximum, speed, damage, fire rate and
    // magazine.
    static std::string StatsText(float life, float maxLife, float speed, float damage, float fireRate, int bullets,
                                 int magazine);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FadeToast();
    float toastLeft = 0;

    // The gun the HUD describes: the shooter's gun list at the run state's weapon index.
    const Gun* CurrentGun() const;
};

}  // namespace rezo
