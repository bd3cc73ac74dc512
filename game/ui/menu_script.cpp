/*
 * Drives the main menu from a waiting first screen to the open panel. Update watches for a press
 * and, once one comes, LeaveFirstScreen plays the tap sound, starts the sign-in and shows the main
 * panel; a player already signed in skips this through OnEnable. The info pop-up takes its title
 * and text from a fixed table searched by button name, in the language current at that moment.
 * Component references are tested before use, so an unset one only drops its own effect.
 */
#include "game/ui/menu_script.h"

#include "game/dialogue/dialog_config.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include "game/core/scene_names.h"
#include "game/core/singleton.h"
#include "game/flow/scene_loader.h"
#include "game/ui/account_login.h"
#include "game/ui/screen_fade.h"

#include <cmath>

#ifndef REZO_VERSION
// Without a version from the build, VersionText gives "CLOSED BETA V0".
#define REZO_VERSION "0"
#endif

namespace rezo {
namespace {

struct PopUpEntry {
    const char* key;
    const char* text;
    const char* titleEsp;
    const char* textEsp;
};

// The key is both the name looked up and the English title, so changing one changes what callers
// must pass to ActivatePopUP.
constexpr PopUpEntry kPopUps[] = {
    {"Armory", "In this menu you will be able to improve your characters and weapons.", "Armería",
     "En este menú podrás mejorar a tus personajes y sus armas."},
    {"Invocation", "In this menu you will be able to summon new heroes.", "Invocación",
     "En este menú podrás invocar nuevos héroes."},
    {"Store", "In this menu you will be able to buy In-Game currency.", "Tienda",
     "En este menú podrás comprar la moneda del juego."},
    {"News", "In this menu you will find notices and information regarding game updates.", "Noticias",
     "En este menú encontrarás avisos e información sobre las actualizaciones del juego."},
    {"Urgent Quests", "In this menu you will be able to see game quests.", "Misiones urgentes",
     "En este menú podrás ver las misiones del juego."},
};

// The match is exact, case included: "Store" finds its entry, "store" gives null. The pointer
// stays valid because the table lives as long as the program.
const PopUpEntry* FindEntry(const std::string& key) {
    for (const PopUpEntry& e : kPopUps) {
        if (key == e.key) return &e;
    }
    return nullptr;
}

}  // namespace

const char* MenuScript::PopUpText(const std::string& buttonName) {
    const PopUpEntry* e = FindEntry(buttonName);
    return e ? e->text : nullptr;
}

std::string MenuScript::SpanishTitle(const std::string& buttonName) {
    const PopUpEntry* e = FindEntry(buttonName);
    return e ? e->titleEsp : buttonName;
}

std::string MenuScript::VersionText() { return std::string("CLOSED BETA V") + REZO_VERSION; }

// The flag is raised here and lowered in OnEnable for a signed-in player, so this has to run
// first; otherwise it would stay raised over an open menu.
void MenuScript::Awake() {
    onFirstScreen = true;
    if (Text* v = version.get()) v->SetText(VersionText());
    // The resting height is read before LateUpdate moves the robot. Each frame's offset is added
    // to it, not to the current height, so the motion cannot drift.
    if (RectTransform* robot = robotTransform.get()) initRobotY = robot->anchoredPosition().y;
    menuAudio = GetComponent<AudioSource>();
    login = GetComponent<AccountLogin>();
}

void MenuScript::OnEnable() {
    if (!Singleton::Instance().LoggedIn()) return;
    // Signed in earlier in this launch: the menu opens without its first screen.
    onFirstScreen = false;
    if (ScreenFade* fade = firstScreenFade.get()) fade->gameObject().SetActive(false);
    if (GameObject* panel = mainPanel.get()) panel->SetActive(true);
}

bool MenuScript::AnyPress() {
    // A press: a key, a mouse or pad button, a new touch. The pointer only moving is none (a
    // window reports where the pointer rests as its first motion).
    const InputState& in = Input::state();
    if (in.anyKeyDown()) return true;
    for (const Touch& t : in.touches()) {
        if (t.phase == TouchPhase::Began) return true;
    }
    for (size_t b = 0; b < static_cast<size_t>(PadButton::Count); ++b) {
        if (in.GetPadButtonDown(static_cast<PadButton>(b))) return true;
    }
    return false;
}

void MenuScript::Update() {
    // AnyPress comes last, so input is scanned only while the first screen waits and nobody is
    // signed in.
    if (!onFirstScreen || Singleton::Instance().LoggedIn() || !AnyPress()) return;
    LeaveFirstScreen();
}

void MenuScript::LeaveFirstScreen() {
    // Lowered at once, so Update does not come here again on a later press.
    onFirstScreen = false;
    if (AudioSource* audio = menuAudio.get(); audio && tapSound) audio->PlayOneShot(tapSound, 1);
    if (Text* a = action.get()) {
        a->SetText(DialogConfig::CurrentLanguage() == Language::english ? "LOGIN IN..." : "INICIANDO SESIÓN...");
    }
    if (AccountLogin* l = login.get()) l->OnSignInButtonClicked();
    // The menu wakes under the fading screen; its buttons take presses from the next frame, so
    // the press that left the first screen chooses nothing.
    if (GameObject* panel = mainPanel.get()) panel->SetActive(true);
}

void MenuScript::LateUpdate() {
    // A value running 0 → 75 → 0 at 20 units a second: the robot floats 37.5 up and down.
    robotTime_ += Time::unscaledDeltaTime();
    // PingPong turns back at 75: after 3.75 s the value is 75 (37.5 above rest), after 7.5 s it is
    // 0 again (37.5 below), where the motion also begins. Unscaled time keeps it going when the
    // time scale is 0.
    const float ping = Mathf::PingPong(robotTime_ * 20, 75);
    if (RectTransform* robot = robotTransform.get()) {
        const Vec2 p = robot->anchoredPosition();
        robot->SetAnchoredPosition({p.x, initRobotY + ping - 37.5f});
    }
}

void MenuScript::PlayButtonSound() {
    if (AudioSource* audio = menuAudio.get(); audio && buttonSound) audio->PlayOneShot(buttonSound, 1);
}

void MenuScript::GoToArcadeMode() {
    if (SceneLoader* loader = SceneLoader::Find()) loader->LoadScene(kRezoFloorSceneName);
}

void MenuScript::GoToTutorial() {
    if (SceneLoader* loader = SceneLoader::Find()) loader->LoadScene(kTutorialSceneName);
}

void MenuScript::ActivatePopUP(const std::string& buttonName) {
    const char* text = PopUpText(buttonName);
    // An unknown name leaves the pop-up as it was, neither filled nor opened.
    if (!text) {
        Log::Info("---");
        return;
    }
    // In Spanish, the entry's Spanish title and text.
    const bool english = DialogConfig::CurrentLanguage() == Language::english;
    // PopUpText has just found this name, so the second lookup cannot give null.
    const PopUpEntry& entry = *FindEntry(buttonName);
    if (Text* title = PopUpTitleText.get()) title->SetText(english ? buttonName : entry.titleEsp);
    if (Text* content = PopUpContentText.get()) content->SetText(english ? text : entry.textEsp);
    if (GameObject* panel = popUpPanel.get()) panel->SetActive(true);
}

void MenuScript::ClosePopUp() {
    if (GameObject* panel = popUpPanel.get()) panel->SetActive(false);
}

}  // namespace rezo
