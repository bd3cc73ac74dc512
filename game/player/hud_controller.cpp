/*
 * Copies the state of the shooter, the player and the run into images and texts. Update polls that
 * state each frame, while the gun icon and the canvas change through the events subscribed in
 * Start. CurrentGun turns the run state's weapon index into a gun or null, and the magazine,
 * charge and stats steps start from it. References are tested before use, so a HUD with a part
 * left out skips that part's step.
 */
#include "game/player/hud_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/math/mathf.h"
#include "game/core/decimal_text.h"
#include "game/core/event_manager.h"
#include "game/core/pasiva.h"
#include "game/core/singleton.h"
#include "game/dialogue/custom_tags.h"
#include "game/player/bullet_behavior.h"
#include "game/player/gun.h"
#include "game/player/player_movement.h"
#include "game/player/shoot_script.h"


namespace rezo {
void HUDController::Awake() {
    Log::Info("FrameRate: " + std::to_string(Screen::refreshRate()));
    Time::SetTargetFrameRate(30);
}

void HUDController::Start() {
    EventManager::changeUISprite.Add(this, &HUDController::ActualizarArma);
    CustomTags::endText.Add(this, &HUDController::ActivateCanvas);
}

void HUDController::Update() {
    // The shooter names its bullet behaviour when it makes its pool, after this HUD was wired.
    if (!bulletBehavior && wepon) bulletBehavior = wepon->bulletBehavior;
    ChargerBar();
    ActualizarVida();
    // Left to us: the charge bar and the passive colours follow every frame; the stats while
    // the pause screen shows them.
    ChargeShoot();
    UpdatePasiveColor();
    if (statsText && statsText->gameObject().activeInHierarchy()) DatosMenuPersonajePausa();
    FadeToast();
}

void HUDController::ShowToast(const std::string& text) {
    if (!toast || !toastText) return;
    toastText->SetText(text);
    toastLeft = kToastTime;
    toast->SetActive(true);
    // Sets the alpha back to full at once, since an earlier toast may have left it half faded. It
    // has to follow SetActive, because FadeToast returns early on an inactive panel.
    FadeToast();
}

void HUDController::Toast(const std::string& text) {
    GameObject* controller = GameObject::Find("GameController");
    if (HUDController* hud = controller ? controller->GetComponent<HUDController>() : nullptr) hud->ShowToast(text);
}

void HUDController::FadeToast() {
    GameObject* panel = toast.get();
    if (!panel || !panel->activeSelf()) return;
    // Unscaled time keeps a toast running out even when the time scale is 0.
    toastLeft -= Time::unscaledDeltaTime();
    if (toastLeft <= 0) {
        panel->SetActive(false);
        return;
    }
    // Full until kToastFade seconds are left, then linear: with 0.25 s left alpha is 0.5, which
    // gives the panel 0.36 and the text 0.5.
    const float alpha = Mathf::Clamp01(toastLeft / kToastFade);
    if (auto* back = panel->GetComponent<Image>()) back->color.a = 0.72f * alpha;
    if (Text* t = toastText.get()) t->color.a = alpha;
}

// A result other than null also means that wepon is set; callers read wepon after this check
// without testing it again.
const Gun* HUDController::CurrentGun() const {
    if (!wepon) return nullptr;
    const int index = Singleton::Instance().ActualWeapon();
    if (index < 0 || index >= static_cast<int>(wepon->Weapons.size())) return nullptr;
    return wepon->Weapons[static_cast<size_t>(index)];
}

void HUDController::ChargerBar() {
    const Gun* gun = CurrentGun();
    if (!gun || !FillCharger) return;
    if (gun->tamañoCartucho > 0) {
        // The casts avoid an integer division, which would show 6 bullets of 12 as 0 instead of
        // 0.5.
        FillCharger->fillAmount = static_cast<float>(wepon->activeBullets) / static_cast<float>(gun->tamañoCartucho);
    }
    // An empty magazine hands the same bar to the reload, replacing the 0 written above:
    // velRecarga 0.5 of a 2 s reload fills a quarter. A gun without a reload time keeps the 0.
    if (wepon->activeBullets <= 0 && gun->tiempoRecarga > 0) {
        FillCharger->fillAmount = wepon->velRecarga / gun->tiempoRecarga;
    }
}

void HUDController::ActualizarVida() {
    // vida is the full life and the divisor below, so 0 has to be turned away; 50 of 200 fills a
    // quarter.
    if (!img_PlayerLife || !playerLife || playerLife->vida == 0) return;
    img_PlayerLife->fillAmount = Singleton::Instance().PlayerLife() / playerLife->vida;
}

void HUDController::ActualizarArma(SpriteRef sprite) {
    if (weaponHUD) weaponHUD->sprite = std::move(sprite);
}

void HUDController::ActivateCanvas() {
    if (canvas) canvas->SetActive(true);
}

void HUDController::ChargeShoot() {
    const Gun* gun = CurrentGun();
    if (!gun) return;
    if (gun->tiempoCargaTiro <= 0) {
        if (chargueShootObject) chargueShootObject->SetActive(false);
        return;
    }
    if (chargueShootObject) chargueShootObject->SetActive(true);
    const float f = wepon->cargaTiro / gun->tiempoCargaTiro;
    if (!FillChargeShoot) return;
    FillChargeShoot->fillAmount = f;
    const float t = Mathf::Clamp01(f);
    // Blends from white at no charge to (0.8, 0.2, 0) at full charge; half way it is (0.9, 0.6,
    // 0.5). The clamped t keeps the colour in that range even if the charge runs past its time.
    FillChargeShoot->color = Color(1 + (0.8f - 1) * t, 1 + (0.2f - 1) * t, 1 - t, 1);
}

void HUDController::UpdatePasiveColor() {
    if (!bulletBehavior) return;
    const Ref<Image>* icons[] = {&pasiva1, &pasiva2, &pasiva3, &pasiva4, &pasiva5, &pasiva6};
    const auto& pasivas = bulletBehavior->pasivas;
    for (size_t i = 0; i < 6; ++i) {
        // Six icons share three slots, so icons 1 and 4, 2 and 5, 3 and 6 show the same passive: i
        // = 4 gives slot 1. An empty slot leaves its icons' colour as it was.
        const size_t slot = i % 3;
        if (!*icons[i] || slot >= pasivas.size() || !pasivas[slot]) continue;
        (*icons[i])->color = pasivas[slot]->color;
    }
}

std::string HUDController::StatsText(float life, float maxLife, float speed, float damage, float fireRate,
                                     int bullets, int magazine) {
    return "Life      " + DecimalText(life) + " / " + DecimalText(maxLife) + "\nSpeed       " + DecimalText(speed) +
           "\nDamage      " + DecimalText(damage) + "\nCadence     " + DecimalText(fireRate) + "\nBullets     " +
           std::to_string(bullets) + " / " + std::to_string(magazine);
}

void HUDController::DatosMenuPersonajePausa() {
    const Gun* gun = CurrentGun();
    if (!gun || !playerLife || !bulletBehavior) return;
    const Singleton& run = Singleton::Instance();
    const auto& types = bulletBehavior->actualBullet;
    const int b = run.ActualBullet();
    // Checked before either text is written, so an index without a bullet type leaves both the
    // description and the stats as they were.
    if (b < 0 || b >= static_cast<int>(types.size()) || !types[static_cast<size_t>(b)]) return;
    if (weaponDesc) weaponDesc->SetText(gun->description);
    if (statsText) {
        statsText->SetText(StatsText(run.PlayerLife(), playerLife->vida, playerLife->maxSpeed * run.ExtraSpeed(),
                                     types[static_cast<size_t>(b)]->damage * run.ExtraDamage(), gun->fireRate,
                                     wepon->activeBullets, gun->tamañoCartucho));
    }
}

void HUDController::ShowBossLife() {
    if (bossBar) bossBar->SetActive(true);
}

void HUDController::HideBossLife() {
    if (bossBar) bossBar->SetActive(false);
}

void HUDController::ChangeBossBarText(const std::string& _text) {
    // The name text is taken by position, as the bar's third child, so the order of the bar's
    // children matters. The count is tested before GetChild(2).
    if (!bossBar || bossBar->transform().childCount() < 3) return;
    if (Text* name = bossBar->transform().GetChild(2)->gameObject().GetComponent<Text>()) name->SetText(_text);
}

void HUDController::UpdateText(int i) {
    if (!bulletBehavior || !txt_PaivaDes) return;
    const auto& pasivas = bulletBehavior->pasivas;
    // An index out of range or an empty slot keeps the text shown before; RestartText is what
    // clears it.
    if (i < 0 || i >= static_cast<int>(pasivas.size()) || !pasivas[static_cast<size_t>(i)]) return;
    txt_PaivaDes->SetText(pasivas[static_cast<size_t>(i)]->description);
}

void HUDController::RestartText() {
    if (txt_PaivaDes) txt_PaivaDes->SetText("");
}

}  // namespace rezo
