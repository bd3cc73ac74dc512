/*
 * Assembles the menu from three canvases laid over each other: the main menu, an info pop-up and
 * an opening screen. One MenuScript ties them together: it receives pointers to the panels and
 * texts it drives, and most buttons call back into it, while training and quitting go to the
 * menuController on the GameController object. The main panel and the pop-up start inactive, so
 * the opening screen is what the player meets first. Objects are created before the listeners and
 * fields that point at them, which fixes much of the order below.
 */
#include "game/scenes/menu_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/group_audio_mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_builder.h"

#include "game/autoplay/attract_mode.h"
#include "game/core/audio_controller.h"
#include "game/core/event_manager.h"
#include "game/core/pasiva.h"
#include "game/flow/menu_controller.h"
#include "game/templates/ui/menu_widgets.h"
#include "game/templates/ui/records_page_template.h"
#include "game/templates/ui/settings_page_template.h"
#include "game/ui/account_login.h"
#include "game/ui/menu_focus.h"
#include "game/ui/records_page.h"
#include "game/ui/language_switch.h"
#include "game/ui/localized_text.h"
#include "game/ui/menu_script.h"
#include "game/ui/screen_fade.h"
#include "game/ui/settings_page.h"

#include <array>
#include <string>

namespace rezo {
namespace {

// The words on a button.
Text& Label(Button& b) { return *b.gameObject().GetComponentInChildren<Text>(); }

// Shared by the robot's eyes, both logos and the pop-up title, so a change here recolours them
// together.
const Color kAccent(0.45f, 0.85f, 1, 1);

// Places one shape by its offset from the middle of `parent`, with y pointing up. Raycasts are
// turned off so the decoration takes no pointer hits from the controls around it.
Image& Part(const std::string& name, RectTransform& parent, Vec2 position, Vec2 size, Color color, SpriteRef sprite) {
    Image& image = UiBuilder::CreateImage(name, parent, {0.5f, 0.5f}, position, size, color, std::move(sprite));
    image.raycastTarget = false;
    return image;
}

// The robot that floats beside the menu, drawn from shapes.
RectTransform& BuildRobot(RectTransform& parent) {
    // Anchored to the middle of the right edge: on a 1920 wide panel the anchor point is at x 1920
    // - 430 = 1490, clear of the button column on the left.
    RectTransform& robot = UiBuilder::CreateElement("Robot", parent, {1, 0.5f}, {-430, 40}, {360, 560});
    const Color metal(0.55f, 0.62f, 0.75f, 1), dark(0.16f, 0.2f, 0.3f, 1);
    // Later siblings are drawn over earlier ones, so the order of these calls is the layering. The
    // antenna spans y 210 to 290 and the head reaches up to 160 + 85 = 245, so the head hides the
    // antenna's foot; likewise the visor must follow the head, and the eyes the visor.
    Part("Antenna", robot, {0, 250}, {14, 80}, metal, Sprites::RoundedRect({14, 80}, 7));
    Part("AntennaTip", robot, {0, 295}, {36, 36}, Color(1, 0.45f, 0.3f, 1), Sprites::Circle(36));
    Part("Head", robot, {0, 160}, {240, 170}, metal, Sprites::RoundedRect({240, 170}, 60));
    Part("Visor", robot, {0, 160}, {190, 80}, dark, Sprites::RoundedRect({190, 80}, 36));
    Part("EyeLeft", robot, {-45, 160}, {44, 44}, kAccent, Sprites::Circle(44));
    Part("EyeRight", robot, {45, 160}, {44, 44}, kAccent, Sprites::Circle(44));
    Part("Body", robot, {0, -60}, {280, 240}, metal, Sprites::RoundedRect({280, 240}, 70));
    Part("Core", robot, {0, -50}, {90, 90}, Color(1, 0.62f, 0.2f, 1), Sprites::Circle(90));
    Part("ArmLeft", robot, {-170, -60}, {46, 200}, dark, Sprites::RoundedRect({46, 200}, 23));
    Part("ArmRight", robot, {170, -60}, {46, 200}, dark, Sprites::RoundedRect({46, 200}, 23));
    Part("Thruster", robot, {0, -215}, {120, 50}, dark, Sprites::RoundedRect({120, 50}, 25));
    // Spans y -292 to -232, which overlaps the thruster's lower edge at -240 by 8 units and leaves
    // no gap between them. The slightly transparent colour lets the background through.
    Part("Flame", robot, {0, -262}, {70, 60}, Color(1, 0.55f, 0.2f, 0.85f), Sprites::Circle(70));
    return robot;
}

}  // namespace

// Fills an empty scene from back to front: controller, camera, main menu, pop-up, first screen.
// MenuScript is created before any button because the listeners are bound to its address, and its
// remaining fields are filled in as the later panels come into being. Two scene names are
// registered with this builder, so nothing here may depend on which of them is loading.
void BuildMenuScene(Scene& scene) {
    GameObject& controller = scene.CreateGameObject("GameController");
    controller.AddComponent<EventManager>();
    auto& audio = controller.AddComponent<AudioController>();
    audio.mixer = GroupAudioMixer::Game();
    // Kept in a variable because the Training and Quit buttons are bound to it further down.
    auto& runReset = controller.AddComponent<menuController>();
    runReset.emtyPaiva = PasivaLibrary().Find("Empty");
    // Left alone for half a minute, the menu plays the game by itself.
    controller.AddComponent<AttractMode>().idleSeconds = 30;

    GameObject& cam = scene.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().backgroundColor = Color(0.04f, 0.06f, 0.11f, 1);

    // The orders 20, 30 and 40 stack the three canvases; a new layer has to pick its number with
    // the other two in mind.
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "MenuCanvas", 20);
    RectTransform& root = *canvas.GetComponent<RectTransform>();

    // --- the main menu, shown once the first screen is left ---
    RectTransform& main = UiBuilder::CreateElement("MainPanel", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // Makes the panel follow the canvas instead of keeping the 1920 by 1080 design size, so
    // children anchored to an edge or corner stay there on other screen shapes.
    main.Stretch();
    Text& logo = UiBuilder::CreateText("Logo", main, {0, 1}, {440, -150}, {760, 200}, "<b>REZO</b>", 170,
                                       TextAlignment::Center);
    logo.color = kAccent;
    logo.raycastTarget = false;
    Text& tagline = UiBuilder::CreateText("Tagline", main, {0, 1}, {440, -260}, {760, 60}, "a roguelike shooter", 38,
                                          TextAlignment::Center);
    tagline.raycastTarget = false;
    Localize(tagline, "a roguelike shooter", "un shooter roguelike");
    Text& version = UiBuilder::CreateText("Version", main, {1, 1}, {-260, -45}, {480, 50}, "", 28,
                                          TextAlignment::Right);
    version.color = Color(0.7f, 0.75f, 0.85f, 1);
    version.raycastTarget = false;
    RectTransform& robot = BuildRobot(main);

    // Outside the panels, which it shows and hides.
    GameObject& menuObject = scene.CreateGameObject("MenuController");
    auto& source = menuObject.AddComponent<AudioSource>();
    // The source stays silent when the scene opens; sounds come from the taps and clicks that
    // follow.
    source.playOnAwake = false;
    auto& menu = menuObject.AddComponent<MenuScript>();
    menuObject.AddComponent<AccountLogin>();
    menu.version = &version;
    menu.robotTransform = &robot;
    menu.tapSound = SoundLibrary::Get("ui_tap");
    menu.buttonSound = SoundLibrary::Get("ui_click");
    menu.mainPanel = &main.gameObject();

    // Called on each button before its own action is added, so the click sound is the first
    // listener registered. The lambda captures `menu` by reference but is used only while
    // building; what the button keeps is the binding to MenuScript.
    auto withSound = [&menu](Button& b) { b.onClick.Add(&menu, &MenuScript::PlayButtonSound); };
    // The column steps down by 130 from y 130 to -260; with buttons 110 high that leaves gaps of
    // 20.
    Button& arcade = MenuButton("ArcadeButton", main, {0, 0.5f}, {440, 130}, {560, 110}, "ARCADE");
    withSound(arcade);
    arcade.onClick.Add(&menu, &MenuScript::GoToArcadeMode);
    Button& tutorial = MenuButton("TutorialButton", main, {0, 0.5f}, {440, 0}, {560, 110}, "TUTORIAL");
    withSound(tutorial);
    tutorial.onClick.Add(&menu, &MenuScript::GoToTutorial);
    Button& training = MenuButton("TrainingButton", main, {0, 0.5f}, {440, -130}, {560, 110}, "TRAINING");
    withSound(training);
    Localize(Label(training), "TRAINING", "ENTRENAMIENTO");
    // Goes through menuController, not MenuScript: the scene list registers the training arena
    // under the name that controller loads.
    training.onClick.Add(&runReset, &menuController::Play);
    Button& quit = MenuButton("QuitButton", main, {0, 0.5f}, {440, -260}, {560, 110}, "QUIT");
    withSound(quit);
    Localize(Label(quit), "QUIT", "SALIR");
    quit.onClick.Add(&runReset, &menuController::Quit);
    // The language of the dialogue and pop-ups from the next scene on.
    Button& language = MenuButton("LanguageButton", main, {1, 1}, {-230, -130}, {420, 84}, "");
    withSound(language);
    auto& languageSwitch = language.gameObject().AddComponent<LanguageSwitch>();
    // The button is made with an empty caption, and its text is handed to the switch instead of
    // being passed to Localize like its neighbours.
    languageSwitch.label = language.gameObject().GetComponentInChildren<Text>();
    language.onClick.Add(&languageSwitch, &LanguageSwitch::Toggle);
    // Built before its button, whose listener needs the page's address; the records page below
    // follows the same order.
    SettingsPage& settings = SpawnSettingsPage(scene);
    Button& settingsButton = MenuButton("SettingsButton", main, {1, 1}, {-230, -230}, {420, 84}, "SETTINGS");
    withSound(settingsButton);
    Localize(Label(settingsButton), "SETTINGS", "AJUSTES");
    settingsButton.onClick.Add(&settings, &SettingsPage::Open);
    RecordsPage& records = BuildRecordsPage(scene);
    Button& recordsButton = MenuButton("RecordsButton", main, {1, 1}, {-230, -330}, {420, 84}, "RECORDS");
    withSound(recordsButton);
    recordsButton.onClick.Add(&records, &RecordsPage::Open);

    // The entries that are not open yet, each with its pop-up text.
    const std::array<const char*, 5> entries{"Armory", "Invocation", "Store", "News", "Urgent Quests"};
    // Centres sit at -660, -330, 0, 330 and 660, symmetric about the middle of the bottom edge. At
    // 300 wide the buttons are 30 apart and span 1620 of the 1920 units. Another entry needs a new
    // start and step to stay centred.
    for (size_t i = 0; i < entries.size(); ++i) {
        // One string serves as object name, English caption, key for the Spanish title and
        // argument to the pop-up, so renaming an entry affects all four.
        const std::string name = entries[i];
        Button& b = MenuButton(name, main, {0.5f, 0}, {-660.0f + 330.0f * static_cast<float>(i), 80}, {300, 84},
                               name);
        withSound(b);
        Localize(Label(b), name, MenuScript::SpanishTitle(name));
        // The listener outlives this loop, so it captures its own copy of the name and a Ref, not
        // a plain reference; if the Ref yields null, the click does nothing.
        Ref<MenuScript> m(menu);
        b.onClick.Add(&menu, [m, name] {
            if (MenuScript* s = m.get()) s->ActivatePopUP(name);
        });
    }
    auto& mainFocus = main.gameObject().AddComponent<MenuFocus>();
    mainFocus.first = &arcade;
    // Hidden once its contents are complete; `menu.mainPanel` keeps the pointer needed to bring it
    // back.
    main.gameObject().SetActive(false);

    // --- the info pop-up, over the menu ---
    Canvas& popUpCanvas = UiBuilder::CreateCanvas(scene, "PopUpCanvas", 30);
    RectTransform& popRoot = *popUpCanvas.GetComponent<RectTransform>();
    RectTransform& popUp = UiBuilder::CreateElement("PopUpPanel", popRoot, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    popUp.Stretch();
    // Covers the whole screen behind the window. Unlike the texts, it does not have its raycasts
    // turned off, so it can catch clicks meant for the menu underneath.
    Image& dim = UiBuilder::CreateImage("Dim", popUp, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, Color(0, 0, 0, 0.7f));
    dim.GetComponent<RectTransform>()->Stretch();
    Image& window = MenuPanel("PopUpWindow", popUp, {0.5f, 0.5f}, {0, 0}, {1000, 520});
    RectTransform& w = *window.GetComponent<RectTransform>();
    // Title and content start empty because this one panel serves all five entries; MenuScript
    // gets both texts below.
    Text& title = UiBuilder::CreateText("PopUpTitle", w, {0.5f, 1}, {0, -70}, {900, 80}, "", 56, TextAlignment::Center);
    title.color = kAccent;
    title.raycastTarget = false;
    Text& content = UiBuilder::CreateText("PopUpContent", w, {0.5f, 0.5f}, {0, 20}, {860, 200}, "", 38,
                                          TextAlignment::Center);
    content.raycastTarget = false;
    Button& close = MenuButton("CloseButton", w, {0.5f, 0}, {0, 90}, {360, 96}, "CLOSE");
    withSound(close);
    Localize(Label(close), "CLOSE", "CERRAR");
    close.onClick.Add(&menu, &MenuScript::ClosePopUp);
    auto& popFocus = popUp.gameObject().AddComponent<MenuFocus>();
    // Close is the pop-up's single button, so it is both the starting focus and the cancel target.
    // The main menu sets no cancel button.
    popFocus.first = &close;
    popFocus.cancel = &close;
    popUp.gameObject().SetActive(false);
    menu.PopUpTitleText = &title;
    menu.PopUpContentText = &content;
    menu.popUpPanel = &popUp.gameObject();

    // --- the first screen, over everything until it is left ---
    Canvas& firstCanvas = UiBuilder::CreateCanvas(scene, "FirstScreenCanvas", 40);
    RectTransform& firstRoot = *firstCanvas.GetComponent<RectTransform>();
    // Fully opaque, so nothing of the canvases below shows through.
    Image& first = UiBuilder::CreateImage("FirstScreen", firstRoot, {0.5f, 0.5f}, {0, 0}, {1920, 1080},
                                          Color(0.03f, 0.04f, 0.08f, 1));
    first.GetComponent<RectTransform>()->Stretch();
    RectTransform& f = *first.GetComponent<RectTransform>();
    Text& bigLogo = UiBuilder::CreateText("FirstLogo", f, {0.5f, 0.5f}, {0, 120}, {1200, 260}, "<b>REZO</b>", 220,
                                          TextAlignment::Center);
    bigLogo.color = kAccent;
    bigLogo.raycastTarget = false;
    Text& action = UiBuilder::CreateText("Action", f, {0.5f, 0.5f}, {0, -120}, {1400, 80},
                                         "TOUCH, CLICK OR PRESS ANY KEY", 44, TextAlignment::Center);
    action.raycastTarget = false;
    Localize(action, "TOUCH, CLICK OR PRESS ANY KEY", "TOCA, HAZ CLIC O PULSA UNA TECLA");
    auto& fade = first.gameObject().AddComponent<ScreenFade>();
    // Added switched off so the fade does not run as soon as the scene opens; MenuScript holds the
    // pointer for when the screen is left.
    fade.SetEnabled(false);
    menu.firstScreenFade = &fade;
    menu.action = &action;
}

}  // namespace rezo
