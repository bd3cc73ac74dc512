// The dialogue rig of the playable scenes: conversations through the box, answers by pointer
// and keys, the portraits' poses, the scene's configuration and the pop-up window.
#include "game/templates/ui/dialogue_rig.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/audio_controller.h"
#include "game/core/event_manager.h"
#include "game/core/singleton.h"
#include "game/dialogue/anim_dialogue_controller.h"
#include "game/dialogue/animator_dialogue_controller.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/dialog_manager.h"
#include "game/dialogue/npc_data.h"
#include "game/dialogue/npc_dialog_reader.h"
#include "game/ui/pop_up_data.h"
#include "game/ui/pop_up_info.h"
#include "tests/engine/ui/ui_test_support.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// Builds the dialogue rig in a small UI world and plays conversations and a pop-up through it,
// mostly by simulated presses over stepped frames. A test hands its data to the static
// EventManager or AnimatorDialogueController events, steps the world so that typing, blends and
// fades advance, then reads the rig's text, panels and pictures. The player's freedom to move is
// read from the Singleton, which conversation and pop-up share. Because these events and instances
// are static, they are reset on both sides of a test.
class DialogueRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must come before the components are created, since it also nulls
        // EventManager::instance, which the tests call through.
        Reset();
        GameObject& controller = world.Create("GameController");
        controller.AddComponent<EventManager>();
        controller.AddComponent<AudioController>();
        canvas = &world.Create("GameplayCanvas");
        gameplay = &world.Create("GameplayPanel");
        rig = BuildDialogueRig(world.scene(), {canvas, gameplay, "", ""});
        world.Step();
    }
    // Runs while the world still exists, as the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { Reset(); }
    static void Reset() {
        Singleton::SetInstance(nullptr);
        EventManager::instance = nullptr;
        EventManager::initText.Clear();
        EventManager::initPopUp.Clear();
        EventManager::changePopUpData.Clear();
        EventManager::changePopUpImage.Clear();
        CustomTags::ClearNotifications();
        AnimatorDialogueController::playAnim.Clear();
    }
    Text& Line() { return *rig.box->texComponent; }
    Text& Name() { return *rig.manager->npcName; }
    // Steps until the box's button may act.
    void FinishLine() {
        // The bound of 600 frames turns a line that never finishes into a failed expectation
        // later, not a hang.
        for (int i = 0; i < 600 && !rig.box->canInteract; ++i) world.Step();
    }
    static Vec2 CentreOf(GameObject& o) {
        // Corners 0 and 2 are opposite, so their mean is the centre: (0, 0) and (200, 100) give
        // (100, 50).
        auto corners = o.GetComponent<RectTransform>()->GetCanvasCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    void Tap(Vec2 p) { world.Click(p); }
    // Press and release take a frame each, so the key is up again before the next call and a
    // repeated press counts as new.
    void Key(Key k) {
        world.Frame([k](InputState& in) { in.SetKey(k, true); });
        world.Frame([k](InputState& in) { in.SetKey(k, false); });
    }
    bool AnswerShown(size_t k) { return rig.answers[k]->gameObject().activeInHierarchy(); }

    testing::UiWorld world;
    GameObject* canvas = nullptr;
    GameObject* gameplay = nullptr;
    DialogueRig rig;
};

TEST_F(DialogueRigTest, GoToTagsChainTheLinesAndTheLastPressEndsTheConversation) {
    NPCData data;
    data.file = "test.json";
    // The text before the first tag is the speaker's name and the rest is the line. GoTo gives the
    // index of the next entry, so the path is 0, 1, 2, and entry 2 has no tag to lead further.
    data.dialogText = {"Ann<GoTo=1>Hello there", "<GoTo=2>Again", "Ann Bye"};
    // Switched off first, so that finding it active at the end shows that closing the conversation
    // turned it on.
    canvas->SetActive(false);
    EventManager::instance->ExInitText(&data);
    EXPECT_TRUE(rig.dialogPanel->activeInHierarchy());
    EXPECT_FALSE(Singleton::Instance().CanMove());
    EXPECT_EQ(Name().text, "Ann");
    const Vec2 screen(960, 900);  // the world above the box: the full-screen advance button
    const char* shown[] = {"Again", ""};
    for (const char* expected : shown) {
        FinishLine();
        Tap(screen);
        world.Step();
        EXPECT_EQ(Line().text, expected);
    }
    EXPECT_EQ(Name().text, "Ann Bye");  // a line without tags is all name
    EXPECT_EQ(data.ActualIndex, 2);
    FinishLine();
    Key(Key::Space);
    EXPECT_TRUE(Singleton::Instance().CanMove());
    EXPECT_TRUE(canvas->activeInHierarchy());
    world.StepSeconds(0.8f);
    EXPECT_FALSE(rig.dialogPanel->activeInHierarchy()) << "the box slid out and hid itself";
    // The event is static and outlives the conversation, so nothing of the ended one may stay on
    // it.
    EXPECT_TRUE(CustomTags::nextText.Empty());
}

TEST_F(DialogueRigTest, AnswersArePickedByPointerOrKeysWhileTheButtonRefusesPresses) {
    for (const bool keys : {false, true}) {
        NPCData data;
        // ActiveAnswers=0 picks responseText[0], whose rows pair a label with the entry it leads
        // to: "Yes" goes to entry 4 and "No" to entry 7. The single letters between are fillers
        // that a wrong jump would land on.
        data.dialogText = {"Q<ActiveAnswers=0>Ready?", "a", "b", "c", "Bo<Event=0>Said yes", "e", "f", "Bo<Event=0>Said no"};
        data.responseText = {"Yes=4\nNo=7"};
        // Cleared in both passes, so the numbers looked for below cannot come from the pass
        // before.
        Log::Clear();
        EventManager::instance->ExInitText(&data);
        for (int i = 0; i < 200; ++i) world.Step();
        ASSERT_TRUE(AnswerShown(0));
        ASSERT_TRUE(AnswerShown(1));
        EXPECT_FALSE(AnswerShown(2));
        EXPECT_TRUE(Log::Contains("4"));
        EXPECT_TRUE(Log::Contains("7"));
        EXPECT_FALSE(rig.advance->interactable);
        Key(Key::Space);  // the advance refuses while the answers wait
        EXPECT_EQ(Line().text, "Ready?");
        if (keys) {
            // One Down moves from the first answer to the second, so Enter picks "No", the same
            // answer the pointer taps.
            Key(Key::Down);
            Key(Key::Enter);
        } else {
            Tap(CentreOf(rig.answers[1]->gameObject()));
        }
        EXPECT_EQ(Line().text, "Said no") << (keys ? "keys" : "pointer");
        world.StepSeconds(0.2f);
        EXPECT_FALSE(AnswerShown(0));
        EXPECT_FALSE(AnswerShown(1));
        EXPECT_TRUE(rig.advance->interactable);
        // The conversation is closed within the pass because data, handed over by pointer, ends
        // with it.
        FinishLine();
        rig.advance->Click();
        world.StepSeconds(0.8f);
    }
}

TEST_F(DialogueRigTest, AnimTagsBlendThePortraits) {
    auto blend = [](AnimDialogueController* p) { return p->anim->GetFloat("Blend"); };
    AnimDialogueController* left = rig.portraits->LCharacter.get();
    AnimDialogueController* right = rig.portraits->rCharacter.get();
    rig.dialogPanel->SetActive(true);  // the portraits pose while the box is open
    AnimatorDialogueController::instance().ExPlayAnim(1, "speak");
    world.StepSeconds(0.25f);
    // A full blend takes about half a second, so a quarter of a second gets from 0 to roughly 0.5.
    EXPECT_NEAR(blend(left), 0.5f, 0.1f);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(blend(left), 1);
    // Starts at "speak" so that "wait" has something to undo; from 0 the check would pass without
    // any blend.
    right->anim->SetFloat("Blend", 1);
    AnimatorDialogueController::instance().ExPlayAnim(2, "wait");
    // Portrait 3 does not exist and "jump" is no known pose, so neither call may disturb the two
    // blends.
    AnimatorDialogueController::instance().ExPlayAnim(3, "speak");
    AnimatorDialogueController::instance().ExPlayAnim(1, "jump");
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(blend(right), 0);
    EXPECT_FLOAT_EQ(blend(left), 1);
    // Without one of its portraits the controller leaves both alone.
    rig.portraits->rCharacter = nullptr;
    AnimatorDialogueController::instance().ExPlayAnim(1, "wait");
    world.StepSeconds(0.6f);
    // Had the call been obeyed, the left portrait would be back at 0.
    EXPECT_FLOAT_EQ(blend(left), 1);
}

TEST_F(DialogueRigTest, ASecondConfigurationRemovesItselfAndReadersStartTheirConversationsOver) {
    GameObject& second = world.Create("SecondConfig");
    second.AddComponent<DialogConfig>();
    // The weak reference is taken before the step, because the plain one dangles once the object
    // is destroyed.
    Ref<GameObject> secondRef(second);
    world.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(DialogConfig::instance.get(), rig.config.get());

    NPCData a, b;
    a.ActualIndex = 3;
    b.ActualIndex = 5;
    auto& reader = world.Create("Guide").AddComponent<NPCDialogReader>();
    // The list is filled after the component is added, so the indices are reset in the step that
    // follows.
    reader.npcDatas = {&a, &b};
    world.Step();
    EXPECT_EQ(a.ActualIndex, 0);
    EXPECT_EQ(b.ActualIndex, 0);
}

TEST_F(DialogueRigTest, ThePopUpChangesItsPictureAtTheTagAndGivesThePanelBackAfterTheFade) {
    PopUpData data;
    data.file = "popups/test.json";
    data.imageInfo = {Sprites::Circle(32), Sprites::Ring(32, 4)};
    data.infoDisplay = {"First<GoTo=1>", "Sec<cImage=1>ond"};
    // The timings below count letters at ten a second.
    rig.config->speedText = 10;
    // The data is set first, as the opening call carries none.
    EventManager::instance->ExChangePopUpData(&data);
    EventManager::instance->ExInitPopUp();
    PopUpInfo& popUp = *rig.popUp;
    EXPECT_FALSE(Singleton::Instance().CanMove());
    EXPECT_FALSE(gameplay->activeInHierarchy());
    world.StepSeconds(0.8f);
    Image& picture = *popUp.imageDisplayInfo;
    EXPECT_EQ(picture.sprite, data.imageInfo[0]);
    for (int i = 0; i < 60 && !popUp.textInfo->canInteract; ++i) world.Step();
    Key(Key::Enter);
    // "Sec" reveals before the tag changes the picture.
    world.StepSeconds(0.15f);
    // Three letters at ten a second take 0.3 s, so the tag is still ahead at 0.15 s and passed by
    // 0.45 s.
    EXPECT_EQ(picture.sprite, data.imageInfo[0]);
    world.StepSeconds(0.3f);
    EXPECT_EQ(picture.sprite, data.imageInfo[1]);
    for (int i = 0; i < 60 && !popUp.textInfo->canInteract; ++i) world.Step();
    world.Step();
    Key(Key::Enter);
    // Movement returns with the press itself, ahead of the panel.
    EXPECT_TRUE(Singleton::Instance().CanMove());
    // The gameplay panel waits for the picture to fade out.
    bool fadedFirst = true;
    for (int i = 0; i < 40; ++i) {
        world.Step();
        // Checked in each frame, since the final state alone would not show which came first.
        if (gameplay->activeInHierarchy() && picture.color.a > 0.001f) fadedFirst = false;
    }
    EXPECT_TRUE(fadedFirst);
    EXPECT_TRUE(gameplay->activeInHierarchy());
    EXPECT_FALSE(popUp.popUpPanel->activeInHierarchy());
}

}  // namespace
}  // namespace rezo
