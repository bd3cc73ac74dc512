// The panels of play as they open in their scenes: the pause screen's stats in lined-up columns
// on an opaque panel, a pop-up that opens with its picture in it, the currency counter on a
// panel that says what it counts, and the end scene with a button lit from its first frame.
#include "tests/support/floor_scene.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/event_manager.h"
#include "game/ui/pop_up_data.h"
#include "game/ui/stats_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rezo::testing {
namespace {

void Press(FloorScene& run, Key key) {
    run.Step([key](InputState& in) { in.SetKey(key, true); });
    run.Step([key](InputState& in) { in.SetKey(key, false); });
}

const Text& TextOf(const char* name) {
    GameObject* o = GameObject::Find(name);
    EXPECT_NE(o, nullptr) << name;
    static Text none;
    return o ? *o->GetComponent<Text>() : none;
}

TEST(Panels, TheStatsShowInColumnsOnAnOpaquePanelAndTheCurrencyHasAPanelThatExplainsIt) {
    FloorScene run("REZO Floor", 3);
    ASSERT_TRUE(run.Build());
    ASSERT_TRUE(run.ReadThroughDialogue());
    for (int i = 0; i < 150; ++i) run.Step();
    Press(run, Key::Escape);
    GameObject::Find("StatsButton")->GetComponent<Button>()->Click();
    run.Step();
    GameObject* panel = GameObject::Find("PausePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponent<Image>()->color.a, 1) << "nothing shows through the stats";
    EXPECT_EQ(GameObject::Find("PauseMenuPanel")->GetComponent<Image>()->color.a, 1);
    // The HUD's stats text is kept out of sight and shown as two columns.
    const Text& source = TextOf("Stats");
    EXPECT_EQ(source.color.a, 0);
    ASSERT_NE(source.text.find("Life"), std::string::npos);
    EXPECT_EQ(TextOf("StatNames").text, "Life\nSpeed\nDamage\nCadence\nBullets");
    const std::string values = TextOf("StatValues").text;
    EXPECT_EQ(values.substr(0, values.find('\n')), "450 / 450");
    EXPECT_EQ(std::count(values.begin(), values.end(), '\n'), 4);
    EXPECT_EQ(TextOf("StatValues").alignment, TextAlignment::TopRight) << "the values line up on the right";
    Press(run, Key::Escape);

    GameObject* counter = GameObject::Find("VivuzazPanel");
    ASSERT_NE(counter, nullptr);
    EXPECT_GT(counter->GetComponent<Image>()->color.a, 0.8f);
    EXPECT_EQ(TextOf("Vivuzaz").text, "Vivuzaz: 0");
    EXPECT_NE(TextOf("VivuzazAbout").text.find("Store"), std::string::npos) << "what the coins are for";
}

TEST(Panels, StatsRowsSplitAtTheirFirstRunOfSpaces) {
    using Rows = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(StatsColumns::Rows("Life      420 / 450\nSpeed       5"),
              (Rows{{"Life", "420 / 450"}, {"Speed", "5"}}));
    EXPECT_EQ(StatsColumns::Rows("Bullets 3 / 5\nAlone"), (Rows{{"Bullets", "3 / 5"}, {"Alone", ""}}));
}

TEST(Panels, APopUpOpensWithItsPictureOnAnOpaqueWindow) {
    FloorScene run("REZO Floor", 3);
    ASSERT_TRUE(run.Build());
    ASSERT_TRUE(run.ReadThroughDialogue());
    const PopUpData* data = FindPopUpData("tutorial", "Engl");
    ASSERT_NE(data, nullptr);
    EventManager::instance->ExChangePopUpData(data);
    EventManager::instance->ExInitPopUp();
    run.Step();
    GameObject* window = GameObject::Find("PopUpWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetComponent<Image>()->color.a, 1) << "nothing shows through the window";
    const Image& picture = *GameObject::Find("Picture")->GetComponent<Image>();
    EXPECT_EQ(picture.sprite, data->imageInfo.front()) << "its first picture as it slides in";
    EXPECT_EQ(picture.color.a, 1);
    for (int i = 0; i < 30; ++i) {
        run.Step();
        EXPECT_EQ(picture.color.a, 1) << "frame " << i << ": no fade from an empty card";
    }
}

TEST(Panels, TheEndSceneLightsItsFirstButtonFromItsFirstFrames) {
    FloorScene run("BetaEndScene", 1);
    for (int i = 0; i < 3; ++i) run.Step();
    const Button* focused = UiSystem::Get().selected();
    ASSERT_NE(focused, nullptr) << "a button has the focus before any key";
    EXPECT_EQ(focused->gameObject().name(), "PlayAgainButton");
    // Drawn lit within a few frames (the tint blends in), with no key pressed.
    for (int i = 0; i < 10; ++i) run.Step();
    const Graphic& drawn = *focused->gameObject().GetComponent<Graphic>();
    EXPECT_NEAR(drawn.stateTint.r, focused->selectedColor.r, 0.02f);
    EXPECT_NEAR(drawn.stateTint.g, focused->selectedColor.g, 0.02f);
    EXPECT_NEAR(drawn.stateTint.b, focused->selectedColor.b, 0.02f);
}

}  // namespace
}  // namespace rezo::testing
