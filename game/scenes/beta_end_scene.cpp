/*
 * Assembles the end-of-run screen in one pass: a controller object and a camera, then a canvas
 * with one centred panel of text and buttons. Two things left over from the run choose the line
 * above the panel: the final boss flag from RunEnding and the player's life in Singleton. Both are
 * read while the scene is being built, so they must still hold the finished run's values at that
 * point. Two of the texts start empty and are handed to components that hold a reference to them,
 * and the three menu buttons call into a single BetaMenuScript on the panel.
 */
#include "game/scenes/beta_end_scene.h"

#include "engine/audio/group_audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_builder.h"

#include "game/core/audio_controller.h"
#include "game/core/event_manager.h"
#include "game/core/pasiva.h"
#include "game/core/singleton.h"
#include "game/dialogue/efecto_texto.h"
#include "game/flow/menu_controller.h"
#include "game/flow/run_ending.h"
#include "game/templates/ui/menu_widgets.h"
#include "game/ui/beta_menu_script.h"
#include "game/ui/menu_focus.h"
#include "game/ui/run_summary_text.h"
#include "game/templates/ui/save_replay_button_template.h"

namespace rezo {

void BuildBetaEndScene(Scene& scene) {
    GameObject& controller = scene.CreateGameObject("GameController");
    controller.AddComponent<EventManager>();
    auto& audio = controller.AddComponent<AudioController>();
    audio.mixer = GroupAudioMixer::Game();
    controller.AddComponent<menuController>().emtyPaiva = PasivaLibrary().Find("Empty");

    GameObject& cam = scene.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().backgroundColor = Color(0.05f, 0.03f, 0.08f, 1);

    Canvas& canvas = UiBuilder::CreateCanvas(scene, "BetaEndCanvas", 20);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    Image& panel = MenuPanel("BetaEndPanel", root, {0.5f, 0.5f}, {0, 0}, {1100, 760});
    RectTransform& p = *panel.GetComponent<RectTransform>();
    Text& title = UiBuilder::CreateText("Title", p, {0.5f, 1}, {0, -90}, {1000, 110}, "<b>END OF THE BETA</b>", 84,
                                        TextAlignment::Center);
    title.color = Color(0.98f, 0.7f, 0.3f, 1);
    // The labels opt out of raycasts, which leaves the buttons as the targets for the pointer.
    title.raycastTarget = false;
    UiBuilder::CreateText("Thanks", p, {0.5f, 1}, {0, -200}, {1000, 110},
                          "Thank you for playing Rezo. Run it again, or tell us how it went.", 36,
                          TextAlignment::Center)
        .raycastTarget = false;

    // A run won by the final boss's defeat says so above the panel; after a death, the
    // consumed line types itself there instead.
    if (RunEnding::TakeFinalBossBeaten()) {
        // Hangs from the canvas root, not the panel, at the same spot and size as the line in the
        // other branch. The two never overlap because at most one is created, and a beaten boss
        // wins even if the player's life is also at zero.
        Text& won = UiBuilder::CreateText("RunBeaten", root, {0.5f, 1}, {0, -70}, {1400, 90},
                                          "<b>RUN BEATEN: the machine is down</b>", 56, TextAlignment::Center);
        won.color = Color(0.45f, 1.0f, 0.6f, 1);
        won.raycastTarget = false;
    } else if (Singleton::Instance().PlayerLife() <= 0) {
        Text& consumed = UiBuilder::CreateText("Consumed", root, {0.5f, 1}, {0, -70}, {1400, 90}, "", 56,
                                               TextAlignment::Center);
        consumed.color = Color(0.95f, 0.35f, 0.4f, 1);
        consumed.raycastTarget = false;
        // The text was created empty and its component sits on the same object, so the two share a
        // lifetime.
        consumed.gameObject().AddComponent<EfectoTexto>().texto = consumed;
    }
    // The run just ended, above the buttons.
    Text& summary = UiBuilder::CreateText("RunSummary", p, {0.5f, 1}, {0, -290}, {1040, 56}, "", 30, TextAlignment::Center);
    summary.color = Color(0.8f, 0.88f, 1, 1);
    summary.raycastTarget = false;
    summary.gameObject().AddComponent<RunSummaryText>().text = summary;
    // Created ahead of the buttons because each onClick keeps its address. It lives on the panel
    // that also parents them.
    auto& menu = panel.gameObject().AddComponent<BetaMenuScript>();
    // The three buttons step down by 120 units and are 100 high, which leaves 20 between
    // neighbours; a fourth would need the spacing or the panel height changed.
    Button& again = MenuButton("PlayAgainButton", p, {0.5f, 0.5f}, {0, -10}, {560, 100}, "PLAY AGAIN");
    again.onClick.Add(&menu, &BetaMenuScript::PlayAgain);
    Button& back = MenuButton("MenuButton", p, {0.5f, 0.5f}, {0, -130}, {560, 100}, "MENU");
    back.onClick.Add(&menu, &BetaMenuScript::GoToMainScreen);
    Button& feedback = MenuButton("FeedbackButton", p, {0.5f, 0.5f}, {0, -250}, {560, 100}, "FEEDBACK");
    feedback.onClick.Add(&menu, &BetaMenuScript::Feedback);
    AddSaveReplayButton(p, {0.5f, 0}, {0, 40}, {400, 52});
    auto& focus = panel.gameObject().AddComponent<MenuFocus>();
    focus.first = &again;
    focus.cancel = &back;
}

}  // namespace rezo
