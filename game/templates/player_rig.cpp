/*
 * Assembles a playable scene's player, HUD, camera and pause menu and joins them by references.
 * SpawnPlayerRig sets the order: the HUD is built first because the player is handed its sticks,
 * controls panel and red border, and the camera rig comes after the player because it takes the
 * player's transform. WireHud runs once both ends exist. The controller object passed in carries
 * the audio source, the HUD controller and the currency counter's UIController.
 */
#include "game/templates/player_rig.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/group_audio_mixer.h"
#include "engine/core/game_object.h"
#include "game/core/audio_controller.h"
#include "game/dialogue/dialog_config.h"
#include "engine/ui/ui_builder.h"
#include "game/player/hud_controller.h"
#include "game/player/player_movement.h"
#include "game/player/shoot_script.h"
#include "game/templates/camera_rig_template.h"
#include "game/templates/player_template.h"
#include "game/templates/ui/pause_menu_template.h"
#include "game/ui/ui_controller.h"

#include <vector>

namespace rezo {
namespace {

// Needs a fully built player, because the life and the shooter are looked up as components on its
// root.
void WireHud(HUDController& controller, const HudLayout& hud, GameObject& player) {
    controller.canvas = hud.root;
    controller.playerLife = player.GetComponent<PlayerMovement>();
    // Without a ShootScript, wepon and bulletBehavior keep the values they had, and the rest is
    // still wired.
    if (ShootScript* shooter = player.GetComponent<ShootScript>()) {
        controller.wepon = shooter;
        controller.bulletBehavior = shooter->bulletBehavior;
    }
    controller.weaponHUD = hud.weaponIcon;
    controller.weaponDesc = hud.weaponDescription;
    controller.statsText = hud.stats;
    controller.FillCharger = hud.magazineFill;
    controller.FillChargeShoot = hud.chargeFill;
    controller.img_PlayerLife = hud.lifeFill;
    controller.chargueShootObject = hud.chargeHolder;
    // Slots are matched by index: passiveIcons needs at least six entries, and their order decides
    // which icon each pasiva field drives.
    controller.pasiva1 = hud.passiveIcons[0];
    controller.pasiva2 = hud.passiveIcons[1];
    controller.pasiva3 = hud.passiveIcons[2];
    controller.pasiva4 = hud.passiveIcons[3];
    controller.pasiva5 = hud.passiveIcons[4];
    controller.pasiva6 = hud.passiveIcons[5];
    controller.txt_PaivaDes = hud.passiveDescription;
    controller.bossBar = hud.bossBar;
    controller.toast = hud.toast;
    controller.toastText = hud.toastText;
}

// The scene's sound of play: the shooter's reloads, every bullet's launch and the player's own
// pickup sounds play on the "GameController"'s source, into the mixer's effects.
void AddControllerSource(GameObject& controller) {
    // A source already on the object is kept as it is, mixer group included.
    if (controller.GetComponent<AudioSource>()) return;
    auto& source = controller.AddComponent<AudioSource>();
    if (const AudioController* audio = controller.GetComponent<AudioController>()) {
        // The cast gives null both for a missing mixer and for one of another kind; the source
        // then gets no group here.
        if (auto mixer = std::dynamic_pointer_cast<GroupAudioMixer>(audio->mixer)) {
            source.outputAudioMixerGroup = mixer->FindGroup("Effects");
        }
    }
}

}  // namespace

PlayerRig SpawnPlayerRig(GameObject& controller, const Vec3& feet, const std::string& meleeWeapon) {
    AddControllerSource(controller);
    HUDController& hudController = controller.AddComponent<HUDController>();
    PlayerRig rig;
    rig.hud = BuildHud(controller.scene());
    // An alias, not a copy: the layout wired below is the one returned in the rig.
    const HudLayout& hud = rig.hud;
    rig.player = &SpawnPlayer(feet, {hud.moveStick, hud.aimStick, hud.gameplayHUD, hud.redBorder, meleeWeapon});
    std::vector<Ref<GameObject>> icons(hud.viewIcons.begin(), hud.viewIcons.end());
    SpawnCameraRig({&rig.player->transform(), hud.aimStick, icons});
    WireHud(hudController, hud, *rig.player);
    SpawnPauseMenu(controller, hud);
    // The currency counter on a panel of its own under the life and magazine panel: a coin, the
    // count and a line saying what the coins are.
    if (GameObject* hudRoot = hud.root.get()) {
        // The HUD root must have a RectTransform, as it is dereferenced unchecked. Read as centre
        // offsets, the coin spans 14 to 58 and the texts 85 to 325 of the panel's 330 width.
        Image& panel = UiBuilder::CreateImage("VivuzazPanel", *hudRoot->GetComponent<RectTransform>(), {0, 1},
                                              {185, -212}, {330, 76}, Color(0.05f, 0.07f, 0.11f, 0.9f),
                                              Sprites::RoundedRect({330, 76}, 20));
        panel.raycastTarget = false;
        RectTransform& p = *panel.GetComponent<RectTransform>();
        Image& coin = UiBuilder::CreateImage("VivuzazCoin", p, {0, 0.5f}, {36, 0}, {44, 44}, Color(1, 0.78f, 0.25f, 1),
                                             Sprites::Circle(44));
        coin.raycastTarget = false;
        UiBuilder::CreateImage("VivuzazCoinMark", *coin.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0}, {22, 22},
                               Color(0.85f, 0.55f, 0.1f, 1), Sprites::Circle(22))
            .raycastTarget = false;
        Text& label = UiBuilder::CreateText("Vivuzaz", p, {0, 0.5f}, {205, 13}, {240, 40}, "", 28);
        label.raycastTarget = false;
        // The language is read once, at spawn, and anything but English gets the Spanish line.
        Text& about = UiBuilder::CreateText("VivuzazAbout", p, {0, 0.5f}, {205, -19}, {240, 28},
                                            DialogConfig::CurrentLanguage() == Language::english
                                                ? "coins for the Store"
                                                : "monedas para la Tienda",
                                            20);
        about.color = Color(0.7f, 0.75f, 0.85f, 1);
        about.raycastTarget = false;
        // The label starts empty and is handed over here; with no HUD root, no UIController is
        // added.
        controller.AddComponent<UIController>().txt_Vivuzaz = &label;
    }
    return rig;
}

}  // namespace rezo
