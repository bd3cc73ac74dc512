// Pointer events: hit-testing raycast targets, the press/drag/release/click routing, buttons,
// and the interface answering while the game is paused.
#include "tests/engine/ui/ui_test_support.h"

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rezo {
namespace {

using testing::UiWorld;

// Writes down the pointer events it receives, like a minimap panel that watches swipes.
class Recorder : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    // Kept in order of arrival, so one comparison checks the events, their positions and their
    // sequence, and also that nothing extra came.
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData& d) override { events.push_back("down " + Where(d)); }
    void OnDrag(const PointerEventData& d) override { events.push_back("drag " + Where(d)); }
    void OnPointerUp(const PointerEventData& d) override { events.push_back("up " + Where(d)); }

private:
    // The cast cuts off the fraction instead of rounding, so a position of 1719.9 would be written
    // as 1719.
    static std::string Where(const PointerEventData& d) {
        return std::to_string(static_cast<int>(d.position.x)) + "," +
               std::to_string(static_cast<int>(d.position.y));
    }
};

// A button in the middle of the screen (960, 540), 300 × 100.
struct ButtonWorld : UiWorld {
    Button* button;
    int clicks = 0;
    // The UiWorld base is built first, so root() is ready here. The click handler captures this,
    // so a ButtonWorld must stay where it was built and not be copied or moved.
    ButtonWorld() {
        button = &UiBuilder::CreateButton("Play", root(), Vec2(0.5f), Vec2(0), {300, 100}, "Play");
        button->onClick.Add([this] { ++clicks; });
        Step();
    }
};

TEST(Button, AClickIsAPressAndAReleaseOverIt) {
    ButtonWorld world;
    world.Click({960, 540});
    EXPECT_EQ(world.clicks, 1) << "the label over the button is not a raycast target";
    // Still on the button, which covers x 810 to 1110 and y 490 to 590, but away from its centre.
    world.Press({1000, 560});
    EXPECT_EQ(world.button->state(), Button::State::Pressed);
    // Moves the mouse and lifts the button in the same frame, so the release happens at the new
    // place.
    world.Release({10, 10});
    EXPECT_EQ(world.clicks, 1) << "released elsewhere: no click";
    world.Click({10, 10});
    EXPECT_EQ(world.clicks, 1);
    // Counts from here on must stay at 1: a disabled button is pressed and released in the middle
    // without running onClick.
    world.button->interactable = false;
    world.Click({960, 540});
    EXPECT_EQ(world.clicks, 1);
    EXPECT_EQ(world.button->state(), Button::State::Disabled);
}

TEST(Button, TouchesClickTooAndTheStateTintFadesOnUnscaledTime) {
    ButtonWorld world;
    Time::SetTimeScale(0);  // paused: the interface still answers
    // Finger 3, not 0: a button answers to whichever finger touches it.
    world.Frame([](InputState& in) { in.TouchDown(3, {960, 540}); });
    world.Step(6);  // 0.2 s of real time: the fade of 0.1 s is over
    // Compared exactly, so the fade has to end on the target colour itself and not just near it.
    EXPECT_EQ(world.button->targetGraphic->stateTint, world.button->pressedColor);
    world.Frame([](InputState& in) { in.TouchUp(3, {960, 540}); });
    EXPECT_EQ(world.clicks, 1);
    world.Step(6);
    // Back to the normal colour, not a highlighted one: a lifted finger leaves no hover behind as
    // a resting mouse would.
    EXPECT_EQ(world.button->targetGraphic->stateTint, world.button->normalColor);
}

// Runs two tweens of equal length on one graphic, one unscaled and one scaled, so that only the
// choice of clock can tell them apart.
TEST(Button, UnscaledInterfaceTweensRunWhileTheGameIsPaused) {
    ButtonWorld world;
    Graphic& g = *world.button->targetGraphic;
    UiTweens::Fade(g, 0, 0.3f)->SetUnscaledTime();
    RectTransform& rt = g.rectTransform();
    Tweens::MoveLocalX(rt.transform(), 300, 0.3f);  // scaled: waits
    Time::SetTimeScale(0);
    // 0.4 s outlasts both tweens of 0.3 s, so the unscaled one must be finished while the scaled
    // one has not moved at all.
    world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(g.color.a, 0);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 0);
    Time::SetTimeScale(1);
    world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 300) << "moving the transform moves the anchored position";
}

// The panel is centred on (1720, 880) and covers x 1520 to 1920 and y 680 to 1080. The press lands
// on the dot, which has no handler, so the events have to reach the Recorder on its parent.
TEST(PointerEvents, PressDragAndReleaseGoToThePressedObject) {
    UiWorld world;
    Image& panel = UiBuilder::CreateImage("Minimap", world.root(), Vec2(1, 1), Vec2(-200, -200), {400, 400});
    Recorder& recorder = panel.gameObject().AddComponent<Recorder>();
    UiBuilder::CreateImage("Dot", panel.rectTransform(), Vec2(0.5f), Vec2(0),
                           {50, 50});  // a child takes the hit
    world.Step();
    world.Frame([](InputState& in) { in.TouchDown(0, {1720, 880}); });
    // About 2.2 pixels from the press, so no drag is reported; the expected list has no entry for
    // (1722, 881).
    world.Frame([](InputState& in) { in.TouchMove(0, {1722, 881}); });  // under the drag threshold
    world.Frame([](InputState& in) { in.TouchMove(0, {1720, 700}); });
    // Once pressed, the panel keeps receiving the drag and the release wherever the pointer goes,
    // with no new hit test choosing another object.
    world.Frame([](InputState& in) { in.TouchMove(0, {1000, 500}); });  // off the panel: still its drag
    world.Frame([](InputState& in) { in.TouchUp(0, {1000, 500}); });
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"down 1720,880", "drag 1720,700", "drag 1000,500", "up 1000,500"}));
}

// Along y = 540, Under covers x 760 to 1160, Over 860 to 1060 and the popup 1060 to 1160. The
// probes at 960, 1110 and 810 therefore have Over, the popup and Under alone on top.
TEST(PointerEvents, TheTopmostTargetTakesTheHit) {
    UiWorld world;
    Image& under = UiBuilder::CreateImage("Under", world.root(), Vec2(0.5f), Vec2(0), {400, 400});
    Image& over = UiBuilder::CreateImage("Over", world.root(), Vec2(0.5f), Vec2(0), {200, 200});
    Canvas& top = UiBuilder::CreateCanvas(world.scene(), "Popup", 5);
    Image& popup = UiBuilder::CreateImage("Window", *top.gameObject().GetComponent<RectTransform>(),
                                          Vec2(0.5f), Vec2(150, 0), {100, 100});
    world.Step();
    UiSystem& ui = UiSystem::Get();
    EXPECT_EQ(ui.Raycast({960, 540}), &over.gameObject());
    EXPECT_EQ(ui.Raycast({960 + 150, 540}), &popup.gameObject()) << "the higher sorting order is on top";
    EXPECT_EQ(ui.Raycast({960 - 150, 540}), &under.gameObject());
    // Switched off as a target, Over lets the pointer through to whatever lies beneath it. The
    // raycasts from here on see each change without another frame.
    over.raycastTarget = false;
    EXPECT_EQ(ui.Raycast({960, 540}), &under.gameObject());
    under.gameObject().SetActive(false);
    EXPECT_EQ(ui.Raycast({960 - 150, 540}), nullptr);
    // A scaled-down element is hit where it is drawn.
    over.raycastTarget = true;
    // Halved about its centre, Over now covers x 910 to 1010: 1020 misses it and 1000 hits. Under
    // is still inactive, so the miss finds nothing.
    over.transform().SetLocalScale(Vec3(0.5f));
    EXPECT_EQ(ui.Raycast({960 + 60, 540}), nullptr);
    EXPECT_EQ(ui.Raycast({960 + 40, 540}), &over.gameObject());
}

TEST(PointerEvents, AnchorsFollowTheScreenSize) {
    UiWorld world;
    // Anchored bottom right and moved in by half its size, so it touches both edges of the screen.
    Image& corner = UiBuilder::CreateImage("Corner", world.root(), Vec2(1, 0), Vec2(-50, 50), {100, 100});
    world.Step();
    EXPECT_EQ(UiSystem::Get().Raycast({1870, 50}), &corner.gameObject());
    Screen::SetSize(1280, 1024);  // taller: the canvas keeps the corner in the corner
    world.Step();
    // Corner 0 is the bottom left and corner 2 the top right. They are in canvas units, so they
    // are compared with the canvas's size and not with 1280 × 1024 pixels.
    const auto corners = corner.rectTransform().GetCanvasCorners();
    const Vec2 size = world.canvas().size();
    EXPECT_NEAR(corners[2].x, size.x, 1e-3);
    EXPECT_NEAR(corners[0].y, 0, 1e-3);
    EXPECT_EQ(UiSystem::Get().Raycast({1275, 5}), &corner.gameObject());
    // The screen size is global and outlives this world, so it goes back to the size UiWorld
    // starts with.
    Screen::SetSize(1920, 1080);
}

// y grows upwards here: Resume is centred at 640 and Quit at 440, so Down leads from Resume to
// Quit.
TEST(PointerEvents, APadMovesTheSelectionAndSubmitsIt) {
    UiWorld world;
    std::vector<std::string> clicked;
    Button& resume =
        UiBuilder::CreateButton("Resume", world.root(), Vec2(0.5f), Vec2(0, 100), {300, 80}, "Resume");
    Button& quit =
        UiBuilder::CreateButton("Quit", world.root(), Vec2(0.5f), Vec2(0, -100), {300, 80}, "Quit");
    resume.onClick.Add([&] { clicked.push_back("resume"); });
    quit.onClick.Add([&] { clicked.push_back("quit"); });
    world.Step();
    // Press and release take a frame each, so that two taps of the same button in a row count as
    // two presses.
    auto tap = [&](PadButton b) {
        world.Frame([b](InputState& in) {
            in.SetPadConnected(true);
            in.SetPadButton(b, true);
        });
        world.Frame([b](InputState& in) { in.SetPadButton(b, false); });
    };
    // With nothing selected yet, the first press only picks a starting button and does not also
    // step down from it.
    tap(PadButton::DpadDown);
    EXPECT_EQ(UiSystem::Get().selected(), &resume) << "the first move selects the top button";
    tap(PadButton::DpadDown);
    EXPECT_EQ(UiSystem::Get().selected(), &quit);
    EXPECT_EQ(quit.state(), Button::State::Selected);
    // The mouse pointer left resting on the focused button: the pad's focus still shows, until
    // the mouse moves again.
    const Vec2 onQuit(960, 540 - 100);
    // Moving the mouse onto Quit turns its state from Selected to Highlighted: the device used
    // last decides which one shows.
    world.Frame([onQuit](InputState& in) { in.SetMousePosition(onQuit); });
    EXPECT_EQ(quit.state(), Button::State::Highlighted);
    // Up and down again returns the focus to Quit while the mouse stays put, so the resting
    // pointer must not win back the highlight.
    tap(PadButton::DpadUp);
    tap(PadButton::DpadDown);
    EXPECT_EQ(quit.state(), Button::State::Selected);
    // Five pixels are still well inside Quit, so only the movement itself brings the highlight
    // back.
    world.Frame([onQuit](InputState& in) { in.SetMousePosition(onQuit + Vec2(5, 0)); });
    EXPECT_EQ(quit.state(), Button::State::Highlighted);
    tap(PadButton::A);
    EXPECT_EQ(clicked, std::vector<std::string>{"quit"});
    tap(PadButton::DpadUp);
    // The mouse still rests on Quit, yet Enter runs Resume: submitting follows the selection, not
    // the pointer.
    world.Frame([](InputState& in) { in.SetKey(Key::Enter, true); });
    EXPECT_EQ(clicked, (std::vector<std::string>{"quit", "resume"}));
}

}  // namespace
}  // namespace rezo
