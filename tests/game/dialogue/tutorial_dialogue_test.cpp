// The tutorial's guide: its conversation opens by itself as the floor starts and is read to its
// end with the mouse and the keyboard, through its answers and into its pop-up; the treasure
// room's first visit explains itself; the first floor's console talks in a bubble.
#include "tests/support/floor_scene.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogue/bubble_speaker.h"
#include "game/dialogue/chat_bubble.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/npc_data.h"
#include "game/dialogue/dialog_manager.h"
#include "game/dialogue/first_time_only.h"
#include "game/dungeon/treasure_room.h"
#include "game/ui/language_switch.h"
#include "game/ui/pop_up_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {

using testing::FloorScene;

Vec2 ScreenCentre(GameObject& o) {
    RectTransform& rect = *o.GetComponent<RectTransform>();
    auto corners = rect.GetCanvasCorners();
    return rect.canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
}

// The colour a button is drawn in: its image's colour under its state's tint.
Color Seen(const Button& b) {
    const Graphic& g = *b.gameObject().GetComponent<Graphic>();
    return {g.color.r * g.stateTint.r, g.color.g * g.stateTint.g, g.color.b * g.stateTint.b, 1};
}

float ColourDistance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// Presses a key for one frame, then lets it go.
void Press(FloorScene& f, Key key) {
    f.Step([key](InputState& in) { in.SetKey(key, true); });
    f.Step([key](InputState& in) { in.SetKey(key, false); });
}

void Tap(FloorScene& f, Vec2 p) {
    f.Step([p](InputState& in) {
        in.SetMousePosition(p);
        in.SetMouseButton(MouseButton::Left, true);
    });
    f.Step([p](InputState& in) { in.SetMouseButton(MouseButton::Left, false); });
}

TEST(TutorialDialogue, TheGuideTalksAtOnceAndIsReadToTheEndByMouseAndKeys) {
    Screen::SetSize(1280, 720);
    FloorScene floor("Tutorial", 3);
    DIalogManager* manager = FindObjectOfType<DIalogManager>();
    ASSERT_NE(manager, nullptr);
    CustomTags& box = *manager->npcDialog;
    // No input: within three seconds the guide is talking and the player is held.
    bool opened = false;
    for (int i = 0; i < 90 && !opened; ++i) {
        floor.Step();
        opened = box.gameObject().activeInHierarchy() && !Singleton::Instance().CanMove();
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(manager->npcName->text, "Vega");
    // A player who reads slowly stays held and out of the cutscene's harm, past the title
    // panel's own three seconds.
    for (int i = 0; i < 12 * 30; ++i) floor.Step();
    EXPECT_FALSE(Singleton::Instance().CanMove());
    EXPECT_TRUE(Singleton::Instance().InCinematic());

    // Advance alternately by the keys and by clicks over the world; answer "Say that again"
    // with the arrows and Enter, then "Got it!" and "Show me" with the mouse.
    struct Pick {
        size_t answer;
        bool keys;
    };
    const Pick picks[] = {{1, true}, {0, false}, {0, false}};
    size_t picked = 0, presses = 0;
    PopUpInfo* popUp = FindObjectOfType<PopUpInfo>();
    ASSERT_NE(popUp, nullptr);
    bool sawPopUp = false, held = true;
    for (int frame = 0; frame < 6000; ++frame) {
        // The conversation hands over to the pop-up, whose close lets the player go.
        if ((!sawPopUp || popUp->isOpen()) && Singleton::Instance().CanMove()) held = false;
        if (popUp->isOpen()) {
            sawPopUp = true;
            if (popUp->textInfo->canInteract) Press(floor, Key::Enter);
            floor.Step();
            continue;
        }
        if (sawPopUp) break;
        Button* shown = nullptr;
        for (const Ref<Button>& a : manager->answers)
            if (a && a->gameObject().activeInHierarchy() && a->interactable && !shown) shown = a.get();
        if (shown && picked < std::size(picks)) {
            const Pick p = picks[picked++];
            if (p.keys) {
                for (size_t k = 0; k < p.answer; ++k) Press(floor, Key::Down);
                for (int i = 0; i < 6; ++i) floor.Step();
                // The focused answer stands out from the others.
                const Button& focused = *manager->answers[p.answer];
                for (const Ref<Button>& a : manager->answers) {
                    if (a && a.get() != &focused && a->gameObject().activeInHierarchy()) {
                        EXPECT_GT(ColourDistance(Seen(focused), Seen(*a)), 0.5f);
                    }
                }
                Press(floor, Key::Enter);
            } else {
                Tap(floor, ScreenCentre(manager->answers[p.answer]->gameObject()));
            }
        } else if (box.canInteract) {
            if (presses++ % 2 == 0) {
                Press(floor, Key::Space);
            } else {
                Tap(floor, {640, 650});
            }
        }
        floor.Step();
    }
    EXPECT_EQ(picked, 3u);
    EXPECT_TRUE(held) << "the player stays held through the conversation and the pop-up";
    ASSERT_TRUE(sawPopUp);
    for (int i = 0; i < 60; ++i) floor.Step();
    EXPECT_FALSE(popUp->popUpPanel->activeInHierarchy());
    EXPECT_FALSE(box.gameObject().activeInHierarchy());
    // Let go (the room's robot, awake now, may hold the player a moment with a hit's push).
    for (int i = 0; i < 60 && !Singleton::Instance().CanMove(); ++i) floor.Step();
    EXPECT_TRUE(Singleton::Instance().CanMove());
    // The tags' effects, as a traced run logs them.
    for (const char* line : {"Entrando al goto", "Reveal speed 40", "Anim 2 speak", "Answers 0", "Answers 1",
                             "Dance ", "PopUp", "PopUp in: tutorial", "Picture 1", "PopUp out"}) {
        const auto& lines = Log::Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.rfind(line, 0) == 0; }))
            << line;
    }
}

TEST(TutorialDialogue, TheTitleBannerLeavesTheGuidesBoxAndAnswersClear) {
    // The guide starts talking while the floor's title is still up: the banner stands above both.
    FloorScene floor("Tutorial", 3);
    floor.Step();
    auto heights = [](const char* name) {
        GameObject* o = GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return Vec2(0, 0);
        const auto corners = o->GetComponent<RectTransform>()->GetCanvasCorners();
        return Vec2(corners[0].y, corners[2].y);
    };
    const Vec2 banner = heights("Banner");
    for (const char* below : {"Answers", "TextPanel"}) {
        EXPECT_GT(banner.x, heights(below).y) << below;
    }
}

TEST(TutorialDialogue, TheFirstTreasureRoomOfTheGameOpensItsPopUpOnce) {
    FirstTimeOnly::Forget();
    for (int visit = 0; visit < 2; ++visit) {
        FloorScene floor("REZO Floor", 11);
        ASSERT_TRUE(floor.Build());
        TreasureRoom* treasure = FindObjectOfType<TreasureRoom>();
        ASSERT_NE(treasure, nullptr);
        PopUpInfo* popUp = FindObjectOfType<PopUpInfo>();
        GameObject* player = GameObject::Find("Player");
        Vec3 inside = FloorScene::FloorPoint(*treasure);
        inside.y = player->transform().position().y;
        player->transform().SetPosition(inside);
        for (int i = 0; i < 10; ++i) floor.Step();
        EXPECT_EQ(popUp->isOpen(), visit == 0) << "visit " << visit;
    }
}

TEST(TutorialDialogue, TheFirstFloorsConsoleTypesInABubbleAsThePlayerWalksUp) {
    FloorScene floor("REZO Floor", 5);
    ASSERT_TRUE(floor.Build());
    BubbleSpeaker* speaker = FindObjectOfType<BubbleSpeaker>();
    ASSERT_NE(speaker, nullptr);
    ChatBubble& bubble = *speaker->bubble;
    Text& label = *bubble.text->texComponent;
    EXPECT_EQ(bubble.transform().localScale().x, 0) << "hidden until it talks";
    GameObject* player = GameObject::Find("Player");
    Vec3 near = speaker->transform().position();
    near.y = player->transform().position().y;
    player->transform().SetPosition(near + Vec3{-4, 0, 0});
    for (int i = 0; i < 12; ++i) floor.Step();
    EXPECT_EQ(label.text, "Intruder detected. Have a nice day");
    EXPECT_GT(label.maxVisibleCharacters, 0);
    EXPECT_LT(label.maxVisibleCharacters, label.characterCount()) << "typing";
    EXPECT_NEAR(bubble.back->size.x, label.renderedWidth() + 2, 1e-3);
    EXPECT_GT(bubble.transform().localScale().x, 0.5f);
}

}  // namespace
}  // namespace rezo

namespace rezo {
namespace {

TEST(TutorialDialogue, TheMenusLanguageButtonPutsTheGuideInSpanish) {
    {
        testing::FloorScene menu("Menu", 1);
        LanguageSwitch* languageSwitch = FindObjectOfType<LanguageSwitch>(true);  // on the panel after the first screen
        ASSERT_NE(languageSwitch, nullptr);
        GameObject* button = &languageSwitch->gameObject();
        button->transform().parent()->gameObject().SetActive(true);  // the main panel, past the first screen
        menu.Step();
        button->GetComponent<Button>()->Click();
        EXPECT_EQ(DialogConfig::CurrentLanguage(), Language::español);
        EXPECT_EQ(button->GetComponentInChildren<Text>()->text, "IDIOMA: Español");
    }
    testing::FloorScene floor("Tutorial", 1);
    for (int i = 0; i < 30; ++i) floor.Step();
    DIalogManager* manager = FindObjectOfType<DIalogManager>();
    ASSERT_NE(manager, nullptr);
    const std::string& first = manager->actualData->dialogText.front();
    EXPECT_NE(first.find("Bienvenido"), std::string::npos) << first;
    DialogConfig::languageSetting.reset();
}

}  // namespace
}  // namespace rezo
