// The menus in their scenes: the main menu's first screen (left by any press, once per
// launch) and its new-run values, the info pop-ups, and the pause menu's time; the pause menu
// over the tutorial's conversation, drawn on top and keeping its keys.
#include "tests/support/floor_scene.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include "game/core/pasiva.h"
#include "game/flow/scene_loader.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/dialog_manager.h"
#include "game/ui/menu_pausa.h"
#include "game/ui/menu_script.h"
#include "game/ui/title_panel_behavior.h"

#include <gtest/gtest.h>

namespace rezo::testing {
namespace {

bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }

void Press(FloorScene& run, Key key) {
    run.Step([key](InputState& in) { in.SetKey(key, true); });
    run.Step([key](InputState& in) { in.SetKey(key, false); });
}

std::string Focused() {
    const Button* b = UiSystem::Get().selected();
    return b ? b->gameObject().name() : "";
}

TEST(MainMenu, TheFirstScreenTakesAnyPressOnceAndANewRunIsSetUp) {
    FloorScene run("Menu", 1);
    Singleton::Instance().SetPlayerLife(12);
    Singleton::Instance().SetExtraDamage(3);
    Singleton::Instance().SetPasivas(1, true);
    run.Step();
    const Singleton& state = Singleton::Instance();
    EXPECT_EQ(state.PlayerLife(), 450);
    EXPECT_EQ(state.ExtraDamage(), 1);
    EXPECT_EQ(state.P_ExtraSpeed(), 0.25f);
    EXPECT_EQ(state.GetListPasivas(2), &EmptyPasiva());
    EXPECT_TRUE(state.GetPasivas(1)) << "the slot-taken flags are not reset";

    run.world().Step(5);
    EXPECT_TRUE(Shown("FirstScreen"));
    EXPECT_FALSE(Shown("ArcadeButton"));
    // The pointer moving is no press (a window reports where it rests as its first motion),
    // nor is a wheel's turn.
    run.Step([](InputState& in) { in.SetMousePosition({300, 200}); });
    run.Step([](InputState& in) { in.SetMousePosition({340, 260}); });
    run.Step([](InputState& in) { in.AddScroll(1); });
    EXPECT_FALSE(state.LoggedIn());
    EXPECT_TRUE(Shown("FirstScreen"));
    // A pad button leaves it: the sign-in runs and the menu opens under the fading screen.
    run.Step([](InputState& in) {
        in.SetPadConnected(true);
        in.SetPadButton(PadButton::Y, true);
    });
    EXPECT_TRUE(state.LoggedIn());
    EXPECT_EQ(GameObject::Find("Action")->GetComponent<Text>()->text, "LOGIN IN...");
    run.world().Step(30);
    EXPECT_FALSE(Shown("FirstScreen"));
    ASSERT_TRUE(Shown("ArcadeButton"));
    // Its first button shows the focus at once, with no arrow pressed.
    EXPECT_EQ(GameObject::Find("ArcadeButton")->GetComponent<Button>()->state(), Button::State::Selected);

    // Back to the menu later in the launch: no first screen.
    SceneLoader::Find()->LoadScene("MainMenu");
    for (int i = 0; i < 10; ++i) run.Step();
    ASSERT_EQ(run.world().scene().name(), "MainMenu");
    EXPECT_FALSE(Shown("FirstScreen"));
    EXPECT_TRUE(Shown("ArcadeButton"));
}

TEST(MainMenu, InfoPopUpsByButtonNameAndDashesForAnyOther) {
    FloorScene run("Menu", 1);
    run.Step();
    MenuScript* menu = FindObjectOfType<MenuScript>();
    ASSERT_NE(menu, nullptr);
    menu->ActivatePopUP("Store");
    EXPECT_EQ(menu->PopUpTitleText->text, "Store");
    EXPECT_EQ(menu->PopUpContentText->text, "In this menu you will be able to buy In-Game currency.");
    Log::Clear();
    for (const char* other : {"Settings", ""}) {
        menu->ActivatePopUP(other);
        EXPECT_EQ(menu->PopUpTitleText->text, "Store") << other;
        EXPECT_TRUE(Log::Contains("---")) << other;
    }
}

// The language button relabels the menu it stands on at once, pop-ups included, and back.
TEST(MainMenu, TheLanguageButtonRelabelsTheMenuItself) {
    FloorScene run("Menu", 1);
    run.world().Step(3);
    Press(run, Key::Space);  // past the first screen
    run.world().Step(3);
    auto label = [](const char* button) {
        GameObject* b = GameObject::Find(button);
        return b ? b->GetComponentInChildren<Text>()->text : std::string("(missing)");
    };
    Button* language = GameObject::Find("LanguageButton")->GetComponent<Button>();
    MenuScript* menu = FindObjectOfType<MenuScript>();
    struct Case {
        const char* button;
        const char* english;
        const char* spanish;
    };
    const Case cases[] = {{"LanguageButton", "LANGUAGE: English", "IDIOMA: Español"},
                          {"TrainingButton", "TRAINING", "ENTRENAMIENTO"},
                          {"QuitButton", "QUIT", "SALIR"},
                          {"Store", "Store", "Tienda"},
                          {"Urgent Quests", "Urgent Quests", "Misiones urgentes"}};
    for (const Case& c : cases) EXPECT_EQ(label(c.button), c.english);
    language->Click();
    for (const Case& c : cases) EXPECT_EQ(label(c.button), c.spanish) << "at once, on the same menu";
    EXPECT_EQ(GameObject::Find("Tagline")->GetComponent<Text>()->text, "un shooter roguelike");
    menu->ActivatePopUP("Store");
    EXPECT_EQ(menu->PopUpTitleText->text, "Tienda");
    EXPECT_EQ(menu->PopUpContentText->text, "En este menú podrás comprar la moneda del juego.");
    EXPECT_EQ(label("CloseButton"), "CERRAR");
    menu->ClosePopUp();
    language->Click();
    for (const Case& c : cases) EXPECT_EQ(label(c.button), c.english) << "and back";
    DialogConfig::languageSetting.reset();
}

TEST(MainMenu, KeysWorkAnInfoPopUpAndTheFocusComesBackToItsButton) {
    FloorScene run("Menu", 1);
    run.world().Step(3);
    Press(run, Key::Space);
    run.world().Step(3);
    ASSERT_EQ(Focused(), "ArcadeButton");
    for (int i = 0; i < 4; ++i) Press(run, Key::Down);
    ASSERT_EQ(Focused(), "Armory");
    Press(run, Key::Enter);
    run.world().Step(2);
    ASSERT_TRUE(Shown("PopUpPanel"));
    EXPECT_EQ(Focused(), "CloseButton");
    // The menu under the pop-up takes no keys: the focus stays on the pop-up's one button.
    for (Key k : {Key::Up, Key::Down, Key::Left}) {
        Press(run, k);
        EXPECT_EQ(Focused(), "CloseButton");
    }
    Press(run, Key::Escape);
    EXPECT_FALSE(Shown("PopUpPanel"));
    EXPECT_EQ(Focused(), "Armory") << "closed, the focus is back on the button that opened it";
    Press(run, Key::Enter);
    run.world().Step(2);
    EXPECT_TRUE(Shown("PopUpPanel")) << "Enter opens it again";
}

TEST(FloorBanner, WaitsOffScreenSlidesToTheMiddleAndOutThenGoes) {
    FloorScene run("REZO Floor", 3);
    TitlePanelBehavior* banner = FindObjectOfType<TitlePanelBehavior>();
    ASSERT_NE(banner, nullptr);
    RectTransform& title = *banner->title;
    const Canvas& canvas = *title.canvas();
    // How much of the banner is on the screen, across.
    auto shown = [&] {
        const auto corners = title.GetCanvasCorners();
        return std::max(0.0f, std::min(corners[2].x, canvas.size().x) - std::max(corners[0].x, 0.0f));
    };
    ASSERT_TRUE(run.Build());
    EXPECT_EQ(shown(), 0) << "it waits wholly off the screen for the floor";
    const double start = Time::timeAsDouble();
    float widest = 0;
    while (Time::timeAsDouble() - start < 2.2) {
        run.Step();
        if (Time::timeAsDouble() - start < 0.45) {
            EXPECT_EQ(shown(), 0);
        }
        widest = std::max(widest, shown());
    }
    EXPECT_NEAR(title.anchoredPosition().x, 0, 1) << "held in the middle";
    EXPECT_NEAR(widest, title.size().x, 0.5f) << "wholly in view";
    while (Time::timeAsDouble() - start < 4) run.Step();
    EXPECT_FALSE(banner->gameObject().activeInHierarchy()) << "gone once it has slid out";
}

TEST(PauseMenu, StopsTimeAndThePauseKeyResumes) {
    FloorScene run("Arena", 1);
    run.world().Step(3);
    MenuPausa* pausa = FindObjectOfType<MenuPausa>();
    ASSERT_NE(pausa, nullptr);
    ASSERT_TRUE(pausa->pauseSound && pausa->resumeSound);
    run.Step([](InputState& in) { in.PressControl("pause"); });
    EXPECT_TRUE(MenuPausa::GameIsPaused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown("ResumeButton"));
    EXPECT_EQ(AudioEngine::Get().PlayingCount(pausa->pauseSound), 1u) << "the pause is heard";
    const double frozen = Time::timeAsDouble();
    run.world().Step(10);
    EXPECT_EQ(Time::timeAsDouble(), frozen);

    run.Step([](InputState& in) { in.PressControl("pause"); });
    EXPECT_FALSE(MenuPausa::GameIsPaused);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("ResumeButton"));
    EXPECT_EQ(AudioEngine::Get().PlayingCount(pausa->resumeSound), 1u) << "the game running again is heard";

    // Leaving for the menu from a pause lets time run there.
    pausa->Pause();
    pausa->LoadMenu("Menu");
    run.Step();
    EXPECT_EQ(run.world().scene().buildIndex(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(MenuPausa::GameIsPaused);
}

// Paused in the middle of the tutorial's opening conversation: the pause menu is drawn over the
// dialogue box and the pop-up, and Enter, which resumes, does not also move the conversation on.
TEST(PauseMenu, OverAConversationItIsOnTopAndKeepsItsKeys) {
    FloorScene run("Tutorial", 1);
    for (int i = 0; i < 5; ++i) run.Step();
    DIalogManager* manager = FindObjectOfType<DIalogManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->npcDialog && manager->npcDialog->gameObject().activeInHierarchy()) << "the guide talks";
    int advanced = 0;
    manager->dialogButton->onClick.Add([&] { ++advanced; });

    run.Step([](InputState& in) { in.PressControl("pause"); });
    ASSERT_TRUE(MenuPausa::GameIsPaused);
    auto order = [](const char* name) { return GameObject::Find(name)->GetComponent<Canvas>()->sortingOrder; };
    EXPECT_GT(order("PauseMenu"), order("DialogueCanvas"));
    EXPECT_GT(order("PauseMenu"), order("PopUpCanvas"));
    run.world().Step(3);
    ASSERT_EQ(Focused(), "ResumeButton");
    for (Key k : {Key::Space, Key::Enter}) {
        run.Step([k](InputState& in) { in.SetKey(k, true); });
        run.Step([k](InputState& in) { in.SetKey(k, false); });
    }
    EXPECT_FALSE(MenuPausa::GameIsPaused) << "Enter resumed";
    EXPECT_EQ(advanced, 0) << "and the conversation stayed where it was";
    Press(run, Key::Enter);
    EXPECT_EQ(advanced, 1) << "unpaused, Enter moves it on";
}

}  // namespace
}  // namespace rezo::testing
