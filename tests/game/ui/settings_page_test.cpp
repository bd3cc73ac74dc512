// The SETTINGS page in its scenes: opened from the main menu and from the pause menu, its
// changes kept across a restart (a volume and a binding), a clashing press refused, a rebound key
// driving the player, and a screen-shake setting of 0 keeping the camera still on a real hit.
#include "tests/support/floor_scene.h"
#include "tests/support/player_folder.h"

#include "engine/audio/group_audio_mixer.h"
#include "engine/core/time.h"
#include "engine/input/control_system.h"
#include "engine/input/input.h"
#include "engine/math/vector_math.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include "game/enemies/enemy_robot_behavior.h"
#include "game/player/camera_follow.h"
#include "game/player/player_movement.h"
#include "game/ui/menu_pausa.h"
#include "game/ui/settings_page.h"

#include <gtest/gtest.h>

namespace rezo::testing {
namespace {

// Drives the settings page by object name and checks both what its labels show and the state
// behind them: the mixer, the bindings and the files written. Small helpers find an object, act on
// it and step the scene, so a check made after them sees the result. Every test makes its
// PlayerFolder before its FloorScene; the scene is therefore torn down first, and only then are
// the defaults put back and the folder deleted.
bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }

// Calls the button's own Click rather than moving a pointer, then steps one frame so the page can
// react. A missing name fails the test but returns only from this helper, so the caller carries
// on.
void Click(FloorScene& run, const char* name) {
    GameObject* o = GameObject::Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<Button>()->Click();
    run.Step();
}

// Down in one frame and up in the next, so two calls in a row with the same key count as two
// presses.
void Press(FloorScene& run, Key key) {
    run.Step([key](InputState& in) { in.SetKey(key, true); });
    run.Step([key](InputState& in) { in.SetKey(key, false); });
}

// Looks for a Text on the object itself, then among its children, so it reads plain labels and
// captioned buttons alike. A missing object gives "(no NAME)", which keeps it apart from an empty
// label in a failed comparison.
std::string Shows(const char* name) {
    GameObject* o = GameObject::Find(name);
    if (!o) return "(no " + std::string(name) + ")";
    const Text* t = o->GetComponent<Text>();
    if (!t) t = o->GetComponentInChildren<Text>();
    return t ? t->text : "";
}

// Empty when nothing is selected.
std::string Focused() {
    const Button* b = UiSystem::Get().selected();
    return b ? b->gameObject().name() : "";
}

// The main menu, past its first screen, with the settings page open.
void OpenFromMenu(FloorScene& run) {
    run.world().Step(3);
    Press(run, Key::Space);
    // Thirty frames of 1/30 s give the menu one second before its button is looked up.
    run.world().Step(30);
    Click(run, "SettingsButton");
    run.world().Step(2);
    ASSERT_TRUE(Shown("SettingsWindow"));
}

TEST(SettingsPage, AVolumeAndABindingChangedThroughTheMenuAreBackAfterARestart) {
    // Declared outside the inner block so that the files outlive the first scene and the second
    // one can read them.
    PlayerFolder folder;
    {
        FloorScene run("Menu", 1);
        OpenFromMenu(run);
        EXPECT_EQ(Focused(), "SoundTab") << "the page's focus for keys and pad";
        EXPECT_EQ(Shows("MasterVolumeValue"), "100 %");
        // Each click takes off 10 points: 100, 90, 80. The label counts in percent and the mixer
        // from 0 to 1, hence 0.8 below.
        Click(run, "MasterVolumeDown");
        Click(run, "MasterVolumeDown");
        EXPECT_EQ(Shows("MasterVolumeValue"), "80 %");
        EXPECT_FLOAT_EQ(GroupAudioMixer::Volume("Master"), 0.8f) << "heard at once";
        Click(run, "ControlsTab");
        EXPECT_FALSE(Shown("MasterVolumeValue"));
        Click(run, "DashKey");
        EXPECT_TRUE(Shown("CapturePanel"));
        Press(run, Key::K);
        EXPECT_FALSE(Shown("CapturePanel"));
        EXPECT_EQ(Shows("DashKey"), "K");
        // A list holding K alone shows that the new key replaces the old one instead of joining
        // it.
        EXPECT_EQ(ControlSystem::Get().bindings().FindControl("dash")->keys, std::vector<Key>{Key::K});
        Press(run, Key::Escape);
        EXPECT_FALSE(Shown("SettingsWindow")) << "Escape leaves";
    }
    // The next launch.
    PlayerConfig::Reload();
    // The mixer's volume is not tied to a scene, so it is put back to 1 here; the 0.8 below can
    // then come only from the stored settings.
    GroupAudioMixer::SetVolume("Master", 1);
    FloorScene run("Menu", 1);
    PlayerConfig::Get().Apply();
    EXPECT_FLOAT_EQ(GroupAudioMixer::Volume("Master"), 0.8f);
    EXPECT_EQ(ControlSystem::Get().bindings().FindControl("dash")->keys, std::vector<Key>{Key::K});
    OpenFromMenu(run);
    EXPECT_EQ(Shows("MasterVolumeValue"), "80 %");
    Click(run, "ControlsTab");
    EXPECT_EQ(Shows("DashKey"), "K");
}

TEST(SettingsPage, APressSomethingElseAnswersToIsRefusedAndNamed) {
    PlayerFolder folder;
    FloorScene run("Menu", 1);
    OpenFromMenu(run);
    Click(run, "ControlsTab");
    // The flag passed to press is true for the down frame and false for the release, so one
    // function serves both.
    struct Case {
        const char* button;
        std::function<void(InputState&, bool)> press;
        const char* owner;
    };
    const Case cases[] = {
        {"DashKey", [](InputState& in, bool d) { in.SetKey(Key::W, d); }, "MOVE UP"},
        {"MeleeKey", [](InputState& in, bool d) { in.SetKey(Key::R, d); }, "REBUILD FLOOR"},
        {"DashMouse", [](InputState& in, bool d) { in.SetMouseButton(MouseButton::Left, d); }, "AIM AND FIRE"},
        {"MeleePad", [](InputState& in, bool d) { in.SetPadConnected(true); in.SetPadButton(PadButton::Y, d); },
         "CAMERA VIEW"},
        {"PausePad", [](InputState& in, bool d) { in.SetPadConnected(true); in.SetPadButton(PadButton::A, d); },
         "MENU OK"},
    };
    // Taken once before the loop, so a binding changed by any case also shows up in the cases
    // after it.
    const std::string before = ControlSystem::Get().bindings().ToJson();
    for (const Case& c : cases) {
        Click(run, c.button);
        // Capturing by reference is fine here because the feed is run and dropped within this same
        // Step.
        run.Step([&](InputState& in) { c.press(in, true); });
        run.Step([&](InputState& in) { c.press(in, false); });
        EXPECT_FALSE(Shown("CapturePanel")) << c.button;
        EXPECT_NE(Shows("SettingsStatus").find(c.owner), std::string::npos) << c.button << ": " << Shows("SettingsStatus");
        EXPECT_EQ(ControlSystem::Get().bindings().ToJson(), before) << c.button;
    }
    EXPECT_FALSE(folder.Exists("bindings.json")) << "nothing was taken";
    // Escape while waiting gives up and stays on the page.
    Click(run, "DashKey");
    // Escape closes only the innermost layer: here the waiting capture, and the page itself when
    // no capture is open.
    Press(run, Key::Escape);
    EXPECT_FALSE(Shown("CapturePanel"));
    EXPECT_TRUE(Shown("SettingsWindow"));
}

TEST(SettingsPage, OpensFromThePauseAndAKeyReboundThereDrivesThePlayer) {
    PlayerFolder folder;
    FloorScene run("Arena", 1);
    run.world().Step(5);
    run.Step([](InputState& in) { in.PressControl("pause"); });
    ASSERT_TRUE(MenuPausa::GameIsPaused);
    // Keys only: down past STATS to SETTINGS, Enter.
    run.world().Step(2);
    // The two Down presses count from this button, so the focus has to start here.
    ASSERT_EQ(Focused(), "ResumeButton");
    Press(run, Key::Down);
    Press(run, Key::Down);
    ASSERT_EQ(Focused(), "SettingsButton");
    Press(run, Key::Enter);
    run.world().Step(2);
    ASSERT_TRUE(Shown("SettingsWindow"));
    EXPECT_EQ(Focused(), "SoundTab");
    Click(run, "ControlsTab");
    Click(run, "DashKey");
    Press(run, Key::K);
    ASSERT_EQ(Shows("DashKey"), "K");
    // Escape leaves the page, not the pause; then it resumes.
    Press(run, Key::Escape);
    EXPECT_FALSE(Shown("SettingsWindow"));
    EXPECT_TRUE(MenuPausa::GameIsPaused);
    // Closing the page hands the focus back to the button that opened it.
    EXPECT_EQ(Focused(), "SettingsButton");
    Press(run, Key::Escape);
    ASSERT_FALSE(MenuPausa::GameIsPaused);
    run.world().Step(30);

    PlayerMovement* player = FindObjectOfType<PlayerMovement>();
    ASSERT_NE(player, nullptr);
    // Both distances are measured from this one point. With at most 0.5 moved before K and more
    // than 2 after it, the dash itself covers over 1.5.
    const Vec3 start = player->transform().position();
    Press(run, Key::LeftShift);
    run.world().Step(2);
    EXPECT_LT(Distance(player->transform().position(), start), 0.5f) << "the old key no longer dashes";
    Press(run, Key::K);
    EXPECT_GT(Distance(player->transform().position(), start), 2.0f) << "the new key dashes";
}

TEST(SettingsPage, TheLanguageRelabelsThePageAndTheMenuAtOnce) {
    PlayerFolder folder;
    FloorScene run("Menu", 1);
    OpenFromMenu(run);
    Click(run, "LanguageTab");
    Click(run, "LanguageUp");
    EXPECT_EQ(Shows("LanguageValue"), "Español");
    EXPECT_EQ(Shows("SettingsTitle"), "<b>AJUSTES</b>");
    EXPECT_EQ(Shows("SettingsBackButton"), "VOLVER");
    EXPECT_EQ(Shows("SettingsButton"), "AJUSTES") << "the menu under the page";
    EXPECT_EQ(Shows("LanguageButton"), "IDIOMA: Español");
    EXPECT_EQ(DialogConfig::CurrentLanguage(), Language::español);
    // The file stores the language as "Spanish", not as the "Español" shown on the page.
    EXPECT_NE(folder.Read("settings.json").find("\"language\": \"Spanish\""), std::string::npos);
}

// The parameter is the screen-shake setting in percent.
class ShakeSetting : public ::testing::TestWithParam<int> {};

TEST_P(ShakeSetting, ScalesTheCameraShakeOfARealHit) {
    PlayerFolder folder;
    PlayerSettings s;
    s.screenShake = GetParam();
    // Set before the scene is built, so the camera runs with it from its first frame.
    PlayerConfig::Get().Change(s);
    FloorScene run("EnemyLab", 1);
    run.world().Step(60);
    EnemyRobotBehavior* robot = FindObjectOfType<EnemyRobotBehavior>();
    CameraFollow* rig = FindObjectOfType<CameraFollow>();
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(rig, nullptr);
    // The camera's resting pitch; a rotation of this pitch with no yaw or roll is the unshaken
    // view compared against below.
    const float pitch = rig->data[0]->rotation.x;
    robot->Hurt(1);
    // Read before any further step, so the setting must already be applied when the hit adds its
    // trauma: 0.2 at 100, 0 at 0.
    EXPECT_NEAR(rig->trauma, 0.2f * static_cast<float>(GetParam()) / 100.0f, 1e-5f);
    // Keeps the largest deviation over eight frames, since a shaking camera can pass close to its
    // resting angle in any single one.
    float worst = 0;
    for (int i = 0; i < 8; ++i) {
        run.Step();
        worst = std::max(worst, Angle(rig->transform().rotation(), Euler(Vec3(pitch, 0, 0))));
    }
    if (GetParam() == 0) {
        EXPECT_LT(worst, 1e-3f) << "not shaken at all";
    } else {
        EXPECT_GT(worst, 0.01f);
    }
}

// The run at 100 guards the run at 0: without it, a hit that never shook the camera would pass as
// well.
INSTANTIATE_TEST_SUITE_P(Percent, ShakeSetting, ::testing::Values(0, 100));

}  // namespace
}  // namespace rezo::testing
