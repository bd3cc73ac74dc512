/*
 * Puts the pause behaviour on the given controller, then builds the menu panel, its sounds and the
 * on-screen pause button around it. The behaviour comes first because the buttons bind to its
 * methods, and the panel is handed to it once complete and hidden. The statistics page belongs to
 * the HUD and is passed on from the layout.
 */
#include "game/templates/ui/pause_menu_template.h"

#include "engine/audio/group_audio_mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_builder.h"

#include "game/core/scene_names.h"
#include "game/templates/ui/menu_widgets.h"
#include "game/templates/ui/settings_page_template.h"
#include "game/ui/icons.h"
#include "game/ui/menu_focus.h"
#include "game/ui/localized_text.h"
#include "game/ui/menu_pausa.h"
#include "game/templates/ui/save_replay_button_template.h"
#include "game/ui/settings_page.h"

namespace rezo {

MenuPausa& SpawnPauseMenu(GameObject& controller, const HudLayout& hud) {
    Scene& scene = controller.scene();
    auto& pausa = controller.AddComponent<MenuPausa>();
    pausa.statsPage = hud.pausePanel;
    // The sounds have an object of their own, outside the panel, so hiding the menu does not
    // switch off their source.
    GameObject& sounds = scene.CreateGameObject("PauseMenuSounds");
    auto& source = sounds.AddComponent<AudioSource>();
    source.outputAudioMixerGroup = GroupAudioMixer::Game()->FindGroup("Interface");
    pausa.source = source;
    pausa.pauseSound = SoundLibrary::Get("ui_click");
    pausa.resumeSound = SoundLibrary::Get("ui_tap");

    // Over everything of play, the dialogue box (40) and the pop-up (45) included; under the
    // loading screen.
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "PauseMenu", 50);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    Image& panel = MenuPanel("PauseMenuPanel", root, {0, 0.5f}, {270, -20}, {440, 880});
    RectTransform& p = *panel.GetComponent<RectTransform>();
    UiBuilder::CreateText("PauseMenuTitle", p, {0.5f, 1}, {0, -70}, {400, 80}, "<b>PAUSED</b>", 56,
                          TextAlignment::Center)
        .raycastTarget = false;
    // The buttons are 120 units apart, from -190 down to -670, and 96 high, which leaves 24
    // between them.
    Button& resume = MenuButton("ResumeButton", p, {0.5f, 1}, {0, -190}, {360, 96}, "RESUME");
    resume.onClick.Add(&pausa, &MenuPausa::Resume);
    Button& stats = MenuButton("StatsButton", p, {0.5f, 1}, {0, -310}, {360, 96}, "STATS");
    stats.onClick.Add(&pausa, &MenuPausa::ToggleStats);
    // Spawned before its button, whose click needs the page to bind to.
    SettingsPage& settings = SpawnSettingsPage(scene);
    Button& settingsButton = MenuButton("SettingsButton", p, {0.5f, 1}, {0, -430}, {360, 96}, "SETTINGS");
    settingsButton.onClick.Add(&settings, &SettingsPage::Open);
    Localize(*settingsButton.GetComponentInChildren<Text>(), "SETTINGS", "AJUSTES");
    Button& menu = MenuButton("MenuButton", p, {0.5f, 1}, {0, -550}, {360, 96}, "MENU");
    Ref<MenuPausa> self(pausa);
    // LoadMenu takes the scene's name, hence a lambda instead of a bound method. It outlives this
    // call, so it holds a reference that is checked at the click and does nothing if the behaviour
    // is gone.
    menu.onClick.Add(&pausa, [self] {
        if (MenuPausa* m = self.get()) m->LoadMenu(kMenuSceneName);
    });
    Button& quit = MenuButton("QuitButton", p, {0.5f, 1}, {0, -670}, {360, 96}, "QUIT");
    quit.onClick.Add(&pausa, &MenuPausa::QuitGame);
    AddSaveReplayButton(p, {0.5f, 1}, {0, -780}, {360, 72});
    // Escape is the pause key itself: the pause behaviour resumes on it.
    auto& focus = panel.gameObject().AddComponent<MenuFocus>();
    focus.first = &resume;
    focus.cancel = &resume;
    // If the focus answered Escape as well, one press would be handled in two places.
    focus.escapeCancels = false;
    panel.gameObject().SetActive(false);
    pausa.pauseMenuUI = &panel.gameObject();

    // The on-screen pause button, left of the passive icons; the HUD's own buttons are worked
    // by their controls, not by menu keys.
    if (GameObject* hudRoot = hud.root.get()) {
        if (Canvas* hudCanvas = hudRoot->GetComponent<Canvas>()) hudCanvas->navigable = false;
        RectTransform& hudRect = *hudRoot->GetComponent<RectTransform>();
        Button& pause = UiBuilder::CreateButton("PauseButton", hudRect, {1, 1}, {-400, -60}, {96, 96}, "",
                                                Color(0.3f, 0.35f, 0.5f, 0.9f));
        pause.onClick.Add(&pausa, &MenuPausa::Pause);
        Image& icon = UiBuilder::CreateImage("PauseIcon", *pause.GetComponent<RectTransform>(), {0.5f, 0.5f},
                                             {0, 0}, {60, 60}, Color::white, Icons::Pause());
        // The icon covers the middle of the button and must let the press through.
        icon.raycastTarget = false;
    }
    return pausa;
}

}  // namespace rezo
