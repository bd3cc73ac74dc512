// Chat bubbles, the typewriter lines and the title panel.
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/core/singleton.h"
#include "game/dialogue/chat_bubble.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/efecto_texto.h"
#include "game/dialogue/fecto.h"
#include "game/dialogue/prensent_title.h"
#include "game/templates/ui/chat_bubble_template.h"
#include "game/scenes/scene_list.h"
#include "game/templates/ui/dialogue_rig.h"
#include "tests/engine/ui/ui_test_support.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// The time of each newly shown letter of a label, stepping finely until `until` seconds.
std::vector<double> RevealTimes(testing::TestWorld& world, Text& label, float until) {
    std::vector<double> shown;
    const double end = Time::timeAsDouble() + until;
    while (Time::timeAsDouble() < end) {
        const int before = label.maxVisibleCharacters;
        // At 240 frames a second a recorded time is late by about 4 ms at most, well inside the
        // tolerance of 0.01 on the gaps between letters.
        world.Step(1, 1.0f / 240);
        // Letters that appear in the same step get an entry each: going from 3 to 5 records the
        // time twice.
        for (int n = before; n < label.maxVisibleCharacters; ++n) shown.push_back(Time::timeAsDouble());
    }
    return shown;
}

TEST(ChatBubbleTest, MeasuresTheTextWithoutTagsAndRevealsAtTheTaggedSpeed) {
    testing::UiWorld world;
    GameObject& cam = world.Create("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    GameObject& prop = world.Create("Prop");
    ChatBubble& bubble = BuildChatBubble(prop, {0, 3, 0});
    world.Step();
    Text& label = *bubble.text->texComponent;
    bubble.TriggerBubble("Hi <speed=5>there");
    // Measured after the trigger, when the label holds the text without its tag. A width of 6
    // would call for a back 8 wide and a label at x = 3.
    const float w = label.renderedWidth(), h = label.renderedHeight();
    EXPECT_EQ(label.text, "Hi there");
    EXPECT_NEAR(bubble.back->size.x, w + 2, 1e-4);
    EXPECT_NEAR(bubble.back->size.y, h + 0.8f, 1e-4);
    EXPECT_NEAR(label.transform().localPosition().x, w / 2, 1e-4);
    const std::vector<double> shown = RevealTimes(world, label, 2.5f);
    ASSERT_EQ(shown.size(), 7u);  // "H" showed as it was set up
    // Entry 0 is "i", 1 the space, 2 "t" and 6 the last "e". The gap from 1 to 2 straddles the tag
    // and is left unchecked.
    EXPECT_NEAR(shown[1] - shown[0], 0.1, 0.01);   // " " then "t": 10 per second up to the tag
    EXPECT_NEAR(shown[3] - shown[2], 0.2, 0.01);   // 5 per second after it
    EXPECT_NEAR(shown[6] - shown[5], 0.2, 0.01);
    EXPECT_EQ(bubble.transform().rotation(), cam.transform().rotation()) << "it faces the camera";
}

template <class Typewriter>
void TypesTheSentenceAfterWhatTheLabelHolds() {
    testing::UiWorld world;
    Text& label = UiBuilder::CreateText("Label", world.root(), Vec2(0.5f), {0, 0}, {800, 100}, "Alas. ");
    GameObject& o = world.Create("Typewriter");
    // The label is assigned before the first step, so the typewriter has its target when it starts
    // running.
    o.AddComponent<Typewriter>().texto = label;
    std::vector<double> grown;
    size_t last = label.text.size();
    // Four seconds of frames, against the 2.4 the sentence needs. The starting length already
    // includes "Alas. ", so that prefix is not counted as typed.
    for (int i = 0; i < 240 * 4; ++i) {
        world.Step(1, 1.0f / 240);
        if (label.text.size() != last) grown.push_back(Time::timeAsDouble());
        last = label.text.size();
    }
    EXPECT_EQ(label.text, "Alas. You have been consumed...");
    // The sentence has 25 characters, so 24 gaps of 0.1 seconds lie between the first and the
    // last: 2.4 in all.
    ASSERT_EQ(grown.size(), 25u);
    EXPECT_NEAR(grown.back() - grown.front(), 2.4, 0.01);
}

TEST(TypewriterTest, EfectoTextoTypesTheSentenceAfterWhatTheLabelHolds) { TypesTheSentenceAfterWhatTheLabelHolds<EfectoTexto>(); }
TEST(TypewriterTest, FectoTypesTheSentenceAfterWhatTheLabelHolds) { TypesTheSentenceAfterWhatTheLabelHolds<fecto>(); }

TEST(TitlePanelTest, WaitsForTheLoadingScreenThenHoldsTheGameThreeSeconds) {
    Singleton::SetInstance(nullptr);
    testing::UiWorld world;
    // Set before the rig is built, so the title panel meets a running loading screen from its
    // first frame.
    Singleton::Instance().SetLoadingScreenRunning(true);
    DialogueRig rig = BuildDialogueRig(world.scene(), {nullptr, nullptr, "TUTORIAL", "Training floor"});
    GameObject& panel = rig.title->gameObject();
    // Two seconds pass with the cinematic not yet begun. They must not shorten the three seconds,
    // which are timed from the frame after the loading screen ends.
    world.StepSeconds(2);
    EXPECT_FALSE(Singleton::Instance().InCinematic());
    EXPECT_TRUE(panel.activeSelf());
    Singleton::Instance().SetLoadingScreenRunning(false);
    world.Step();
    const double started = Time::timeAsDouble();
    EXPECT_TRUE(Singleton::Instance().InCinematic());
    EXPECT_EQ(panel.GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "IdlePanelIntroFadeInFadeOut");
    // The five-second bound ends the loop even if the panel never hides itself; the duration check
    // below then fails.
    while (panel.activeSelf() && Time::timeAsDouble() < started + 5) {
        EXPECT_TRUE(Singleton::Instance().InCinematic());
        world.Step();
    }
    EXPECT_NEAR(Time::timeAsDouble() - started, 3.0, 1.5 / 30);
    EXPECT_FALSE(Singleton::Instance().InCinematic());
    Singleton::SetInstance(nullptr);
}

}  // namespace
}  // namespace rezo

namespace rezo {
namespace {

// A life of 0 must bring up the "Consumed" label and 120 must not. The life is set before the
// scene loads, so the scene finds it in place from the start.
TEST(TypewriterTest, TheEndOfTheBetaTypesTheLineAfterADeath) {
    for (const float life : {0.0f, 120.0f}) {
        Singleton::SetInstance(nullptr);
        Singleton::Instance().SetPlayerLife(life);
        testing::TestWorld world;
        RegisterScenes(world.runtime().scenes());
        world.runtime().scenes().LoadSceneImmediately("BetaEndScene");
        world.StepSeconds(3);
        GameObject* line = GameObject::Find("Consumed");
        EXPECT_EQ(line != nullptr, life <= 0) << life;
        if (line) {
            EXPECT_EQ(line->GetComponent<Text>()->text, "You have been consumed...");
        }
    }
    Singleton::SetInstance(nullptr);
}

}  // namespace
}  // namespace rezo
