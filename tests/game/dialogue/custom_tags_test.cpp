// The dialogue reader: the reveal, its tags, the advance button and its notifications.
#include "game/dialogue/custom_tags.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/ui_builder.h"
#include "game/core/singleton.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/vertex_effect.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace rezo {
namespace {

// Drives the dialogue reader frame by frame in a small scene with a label, a button and a vertex
// effect. A line is split into pieces and read by a coroutine, which reveals it over the following
// steps. EvaluateNext plays the player's press: during the reveal it shows the whole line,
// afterwards it follows a pending jump or ends the text. The reader reports through three static
// events, which the fixture records in next, answers and ends.
class CustomTagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clear();
        Singleton::SetInstance(nullptr);
        Canvas& canvas = UiBuilder::CreateCanvas(world.scene(), "Canvas");
        RectTransform& root = *canvas.GetComponent<RectTransform>();
        label = &UiBuilder::CreateText("Label", root, {0.5f, 0.5f}, {0, 0}, {1200, 300}, "");
        button = &UiBuilder::CreateButton("Next", root, {0.5f, 0}, {0, 60}, {200, 80}, "Next");
        GameObject& o = GameObject::Create("Reader");
        // Kept inactive until the label, button and source are set, so the reader does not come to
        // life half wired.
        o.SetActive(false);
        reader = &o.AddComponent<CustomTags>();
        o.AddComponent<VertexEffect>().textLabel = label;
        reader->texComponent = label;
        reader->button = button;
        reader->SetSource({"data/dialogue/test.json", 2, 5, 2});
        o.SetActive(true);
        CustomTags::nextText.Add([this](int i) { next.push_back(i); });
        CustomTags::activateAnswers.Add([this](int i) { answers.push_back(i); });
        CustomTags::endText.Add([this] { ++ends; });
    }
    void TearDown() override {
        Clear();
        Singleton::SetInstance(nullptr);
    }
    // The handlers capture the fixture, so one left in these static events would later call into a
    // destroyed test.
    static void Clear() {
        CustomTags::nextText.Clear();
        CustomTags::activateAnswers.Clear();
        CustomTags::endText.Clear();
    }
    // The coroutine's first part runs at once, so the label already has its text when this
    // returns.
    void ReadLine(const std::string& line) { reader->StartCoroutine(reader->Read(CustomTags::TextArray(line))); }
    // Steps until the reader lets its button act (or the frames run out).
    bool Finish(int frames = 2000) {
        // A reader that never frees its button, as with a line that offers answers, uses up all
        // the frames and the result is false.
        for (int i = 0; i < frames && !reader->canInteract; ++i) world.Step();
        world.Step();
        return reader->canInteract;
    }

    testing::TestWorld world;
    Text* label = nullptr;
    Button* button = nullptr;
    CustomTags* reader = nullptr;
    std::vector<int> next, answers;
    int ends = 0;
};

TEST_F(CustomTagsTest, RevealsLetterByLetterAndTheSpeedTagChangesItMidLine) {
    ReadLine("Bob<speed=20>Hi<b>there</b><GoTo=3>");
    // The reader's own tags are taken out, while <b> stays in the text for the label to render and
    // does not count as letters: "BobHithere" makes the 10 characters checked below.
    EXPECT_EQ(label->text, "BobHi<b>there</b>");
    // The time each letter showed, stepping finely.
    std::vector<double> shown;
    // A step of about 4 ms, well inside the 10 ms tolerance on the gaps.
    const float dt = 1.0f / 240;
    for (int i = 0; i < 2000 && !reader->canInteract; ++i) {
        const int before = label->maxVisibleCharacters;
        world.Step(1, dt);
        for (int n = before; n < label->maxVisibleCharacters; ++n) shown.push_back(Time::timeAsDouble());
    }
    ASSERT_EQ(label->characterCount(), 10);
    ASSERT_EQ(shown.size(), 9u);  // "B" shows as the reading starts
    EXPECT_NEAR(shown[1] - shown[0], 0.1, 0.01);  // "o", "b" at the default 10 per second
    EXPECT_NEAR(shown[2] - shown[1], 0.1, 0.01);
    // 20 letters per second leave 1 / 20 = 0.05 s between letters. shown[0] belongs to "o", so
    // index 4 is the "t" of "there".
    for (size_t i = 4; i < shown.size(); ++i) {
        if (i == 5) continue;  // the <b> tag takes a frame
        EXPECT_NEAR(shown[i] - shown[i - 1], 0.05, 0.01) << i;
    }
    EXPECT_TRUE(reader->next);
    EXPECT_TRUE(Log::Contains("Entrando al goto"));
    reader->EvaluateNext();
    EXPECT_EQ(next, std::vector<int>{3});
    EXPECT_FALSE(reader->next);
    EXPECT_EQ(ends, 0);
}

TEST_F(CustomTagsTest, APressDuringTheRevealShowsTheLineAndTheNextOneEndsTheText) {
    Singleton::Instance().SetInCinematic(true);
    ReadLine("A rather long line to read");
    world.Step(3);
    reader->EvaluateNext();
    EXPECT_EQ(label->maxVisibleCharacters, label->characterCount());
    EXPECT_EQ(ends, 0);
    // Ten frames are enough because the press has already shown everything; at 10 letters per
    // second the 26 characters would need about 2.6 s.
    ASSERT_TRUE(Finish(10));
    reader->EvaluateNext();
    EXPECT_EQ(ends, 1);
    // A new run state starts with CanMove false, so it is the end of the text that sets it, and
    // the same press ends the cinematic.
    EXPECT_TRUE(Singleton::Instance().CanMove());
    EXPECT_FALSE(Singleton::Instance().InCinematic());
    // Further presses before the next line do nothing.
    reader->EvaluateNext();
    EXPECT_EQ(ends, 1);
}

TEST_F(CustomTagsTest, AnswersHoldTheButtonUntilTheNextLine) {
    ReadLine("Pick one<ActiveAnswers=1>");
    // False is the wanted result here: the reveal is over, but the button stays held while the
    // answers are offered.
    EXPECT_FALSE(Finish(200));
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_FALSE(button->interactable);
    // Both ways of pressing are tried, through the button and straight at the reader, and neither
    // may end the text or jump.
    button->Click();
    reader->EvaluateNext();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(next.empty());
    ReadLine("Next line");
    EXPECT_TRUE(button->interactable);
}

TEST_F(CustomTagsTest, MalformedTagsAreIgnoredWithAWarningNamingFileAndLine) {
    const char* lines[] = {"Jump<GoTo=9>", "No set<ActiveAnswers=5>", "Who<Anim=1>", "Slow<speed=fast>",
                           "Open < bracket", "Close > bracket", "Num<GoTo=two>", "Empty<>", "Far<GoTo=1><Event=16>"};
    for (const char* line : lines) {
        Log::Clear();
        ReadLine(line);
        ASSERT_TRUE(Finish(400)) << line;
        if (reader->next) {
            EXPECT_EQ(reader->index, 1) << line << ": a pending jump leads to a line that exists";
        }
        // Cleared so that a jump left by one sample is not taken for the next one's.
        reader->next = false;
        EXPECT_TRUE(answers.empty()) << line;
    }
    Log::Clear();
    ReadLine("Jump<GoTo=9>");
    Finish();
    EXPECT_TRUE(Log::Contains("data/dialogue/test.json line 2: \"GoTo=9\" is past the last line; the tag is ignored"));
    reader->EvaluateNext();
    EXPECT_EQ(ends, 1);  // the ignored jump leaves a press that ends the text
}

TEST_F(CustomTagsTest, ASceneLoadDropsEverySubscriber) {
    // The new scene's dialogue configuration empties them as it loads.
    world.runtime().scenes().Register("Other", 3, [](Scene& s) { s.CreateGameObject("Dialogue").AddComponent<DialogConfig>(); });
    world.runtime().scenes().LoadSceneImmediately("Other");
    EXPECT_TRUE(CustomTags::nextText.Empty());
    EXPECT_TRUE(CustomTags::activateAnswers.Empty());
    EXPECT_TRUE(CustomTags::endText.Empty());
}

TEST_F(CustomTagsTest, ABubbleHidesOnlySpeedAndDanceAndItsWordsDanceOnceShown) {
    reader->chatBubble = true;
    ReadLine("Hi <dance>there, you");
    EXPECT_EQ(label->text, "Hi there, you");
    // At 10 letters per second the first dancing letter, the fourth character, shows after about
    // 0.3 s.
    world.StepSeconds(0.4f);
    VertexEffect* effect = reader->GetComponent<VertexEffect>();
    EXPECT_TRUE(effect->dancing());
    world.StepSeconds(3);
    // Fully shown: the dancing letters have left their laid-out places, the others not.
    TextInfo& info = label->textInfo();
    // Index 3 is the "t" of "there" and index 0 the "H". The heights are copied because
    // ForceMeshUpdate lays all letters out afresh: "H" must come out where it was, "t" somewhere
    // else.
    const float liftedT = info.characterInfo[3].corners[0].y;
    const float stillH = info.characterInfo[0].corners[0].y;
    label->ForceMeshUpdate();
    EXPECT_EQ(label->textInfo().characterInfo[0].corners[0].y, stillH);
    EXPECT_NE(label->textInfo().characterInfo[3].corners[0].y, liftedT);
}

}  // namespace
}  // namespace rezo
