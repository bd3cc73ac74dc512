// On-screen sticks: values from touches (fixed and floating, two fingers at once), and from the
// mouse, a pad and the keyboard through the same stick values.
#include "engine/ui/joystick.h"

#include "tests/engine/ui/ui_test_support.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

using testing::UiWorld;

// A move stick at (300, 300) and an aim stick on the right half, both 200 across.
struct SticksWorld : UiWorld {
    Joystick* move;
    Joystick* aim;
    // On the 1920 × 1080 screen the move stick's area covers x and y from 100 to 500, and the aim
    // stick's covers x 960 to 1920 and y 0 to 600. A handle travels at most 100, half of the 200
    // across. The closing step runs a frame before a test sends any input.
    SticksWorld() {
        move = &UiBuilder::CreateJoystick("MoveStick", root(), Vec2(0, 0), Vec2(300, 300), {400, 400}, 200,
                                          "move");
        aim = &UiBuilder::CreateJoystick("AimStick", root(), Vec2(1, 0), Vec2(-480, 300), {960, 600}, 200,
                                         "aim", Joystick::Mode::Floating);
        Step();
    }
    // Measured from the handle's resting place, so (0, 0) means centred and a length of 100 full
    // deflection.
    Vec2 HandleOffset(Joystick& j) { return j.handle->anchoredPosition(); }
};

// The value is the finger's offset from the centre divided by the radius of 100: 50 to the right
// gives 0.5. The finger keeps the stick even when it leaves the stick's area, as at y = 600.
TEST(Joystick, TouchesDeflectItWithinTheUnitCircleAndReleaseCentresIt) {
    SticksWorld world;
    world.Frame([](InputState& in) { in.TouchDown(0, {350, 300}); });  // half a radius right
    EXPECT_FLOAT_EQ(world.move->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(world.move->Vertical(), 0);
    EXPECT_EQ(Input::Stick("move"), Vec2(0.5f, 0));
    world.Frame([](InputState& in) { in.TouchMove(0, {300, 600}); });  // far above: clamped to 1
    EXPECT_FLOAT_EQ(world.move->Horizontal(), 0);
    EXPECT_FLOAT_EQ(world.move->Vertical(), 1);
    EXPECT_EQ(world.HandleOffset(*world.move), Vec2(0, 100));
    // An offset of (5, -5) is a deflection of about 0.07, which must read as exactly zero.
    world.Frame([](InputState& in) { in.TouchMove(0, {305, 295}); });  // inside the dead zone
    EXPECT_EQ(world.move->Direction(), Vec2(0, 0));
    // (-100, -100) is about 1.41 radii long, so it is shortened to length 1 with its direction
    // kept: -0.7071 on both axes.
    world.Frame([](InputState& in) { in.TouchMove(0, {200, 200}); });
    EXPECT_NEAR(world.move->Horizontal(), -0.7071f, 1e-4);
    EXPECT_NEAR(world.move->Vertical(), -0.7071f, 1e-4);
    world.Frame([](InputState& in) { in.TouchUp(0, {200, 200}); });
    EXPECT_EQ(world.move->Direction(), Vec2(0, 0));
    EXPECT_EQ(Input::Stick("move"), Vec2(0, 0));
    EXPECT_EQ(world.HandleOffset(*world.move), Vec2(0, 0)) << "the handle goes back";
}

TEST(Joystick, TwoFingersWorkTwoSticksAndAFloatingStickFollowsItsFinger) {
    SticksWorld world;
    // Taken before any touch, to check at the end that the floating stick returns to its place.
    const Vec2 rest = world.aim->background->anchoredPosition();
    world.Frame([](InputState& in) {
        in.TouchDown(0, {300, 300});
        in.TouchDown(1, {1500, 400});  // the floating stick jumps here
    });
    world.Frame([](InputState& in) {
        in.TouchMove(0, {400, 300});
        in.TouchMove(1, {1500, 500});
    });
    // Finger 0 moved 100 right of the fixed centre and finger 1 moved 100 up from where it landed,
    // so both sticks are at full deflection.
    EXPECT_EQ(world.move->Direction(), Vec2(1, 0));
    EXPECT_EQ(world.aim->Direction(), Vec2(0, 1));
    EXPECT_EQ(Input::Stick("aim"), Vec2(0, 1));
    // Corners 0 and 2 are opposite, so their average is the centre. It stays at (1500, 400), where
    // the finger came down, though the finger has since moved to y = 500.
    const auto corners = world.aim->background->GetCanvasCorners();
    EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, 1500, 1e-3);
    EXPECT_NEAR((corners[0].y + corners[2].y) * 0.5f, 400, 1e-3);
    world.Frame([](InputState& in) { in.TouchUp(1, {1500, 500}); });
    EXPECT_EQ(world.aim->Direction(), Vec2(0, 0));
    EXPECT_EQ(world.move->Direction(), Vec2(1, 0)) << "the other finger still holds its stick";
    EXPECT_EQ(world.aim->background->anchoredPosition(), rest);
}

// The reset happens while the finger is still down. The later move to x = 390 would give 0.9 if
// the stick still followed that touch.
TEST(Joystick, ResetToCentreZeroesTheValuesAndTheHandle) {
    SticksWorld world;
    world.Frame([](InputState& in) { in.TouchDown(0, {380, 300}); });
    world.move->ResetToCentre();
    EXPECT_EQ(world.move->Direction(), Vec2(0, 0));
    EXPECT_EQ(world.HandleOffset(*world.move), Vec2(0, 0));
    world.Frame([](InputState& in) { in.TouchMove(0, {390, 300}); });
    EXPECT_EQ(world.move->Direction(), Vec2(0, 0)) << "the reset let the finger go";
}

TEST(Joystick, TheMouseAimsFromThePlayerToTheCursorWhileTheLeftButtonIsHeld) {
    SticksWorld world;
    // The aim is the direction from this point to the cursor, cut to length 1. The point lies
    // above the aim stick's area, which ends at y = 600.
    ControlSystem::Get().SetAimOrigin(Vec2(960, 700));  // the player's place on screen (over no control)
    world.Frame([](InputState& in) {
        in.SetMousePosition({960, 1000});
        in.SetMouseButton(MouseButton::Left, true);
    });
    EXPECT_EQ(Input::Stick("aim"), Vec2(0, 1));
    EXPECT_EQ(world.aim->Direction(), Vec2(0, 1)) << "the on-screen stick shows the mouse's aim";
    // The stick's value is right in the same frame, while the handle is checked only after two
    // more.
    world.Step(2);
    EXPECT_NEAR(world.HandleOffset(*world.aim).y, 100, 1e-3);
    // From (960, 700) to (660, 300) is (-300, -400), which is 500 long, hence (-0.6, -0.8).
    world.Frame([](InputState& in) { in.SetMousePosition({660, 300}); });
    EXPECT_NEAR(world.aim->Horizontal(), -0.6f, 1e-5);
    EXPECT_NEAR(world.aim->Vertical(), -0.8f, 1e-5);
    world.Frame([](InputState& in) { in.SetMouseButton(MouseButton::Left, false); });
    EXPECT_EQ(Input::Stick("aim"), Vec2(0, 0));
    // A press on an on-screen control works the control, not the aim.
    world.Frame([](InputState& in) {
        // This lies inside the move stick's area, so the press belongs to that stick and the aim
        // must stay at zero.
        in.SetMousePosition({300, 300});
        in.SetMouseButton(MouseButton::Left, true);
    });
    EXPECT_EQ(Input::Stick("aim"), Vec2(0, 0));
    // 100 above the stick's centre is a full radius, so the drag gives (0, 1).
    world.Frame([](InputState& in) { in.SetMousePosition({300, 400}); });
    EXPECT_EQ(world.move->Direction(), Vec2(0, 1)) << "the mouse drags the move stick";
}

struct PadCase {
    const char* label;
    PadAxis axis;
    float value;
    const char* stick;
    Vec2 expected;
};

class PadSticks : public ::testing::TestWithParam<PadCase> {};

// Each value is read twice, through `Input::Stick` and through the on-screen Joystick, since both
// must show the same stick. Disconnecting has to zero it although the axis itself was never set
// back.
TEST_P(PadSticks, PadAxesDriveTheSticksPastTheDeadZone) {
    SticksWorld world;
    const PadCase& c = GetParam();
    world.Frame([&](InputState& in) {
        in.SetPadConnected(true);
        in.SetPadAxis(c.axis, c.value);
    });
    EXPECT_NEAR(Input::Stick(c.stick).x, c.expected.x, 1e-5);
    EXPECT_NEAR(Input::Stick(c.stick).y, c.expected.y, 1e-5);
    Joystick& j = std::string(c.stick) == "move" ? *world.move : *world.aim;
    EXPECT_NEAR(j.Horizontal(), c.expected.x, 1e-5);
    EXPECT_NEAR(j.Vertical(), c.expected.y, 1e-5);
    world.Frame([](InputState& in) { in.SetPadConnected(false); });  // pulled out: centred
    EXPECT_EQ(Input::Stick(c.stick), Vec2(0, 0));
}

// The figures fit a dead zone of 0.2 with the rest stretched to the full range: (0.6 - 0.2) / (1 -
// 0.2) = 0.5, while 0.15 gives 0 and 1 stays 1. A touch isn't stretched like this: half a radius
// reads 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, PadSticks,
                         ::testing::Values(PadCase{"LeftStickRight", PadAxis::LeftX, 0.6f, "move", {0.5f, 0}},
                                           PadCase{
                                               "LeftStickFullBack", PadAxis::LeftY, -1.0f, "move", {0, -1}},
                                           PadCase{"RightStickUp", PadAxis::RightY, 1.0f, "aim", {0, 1}},
                                           PadCase{"InsideDeadZone", PadAxis::RightX, 0.15f, "aim", {0, 0}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Joystick, KeysMoveAndAnIdleKeyboardLeavesAScriptedValueAlone) {
    SticksWorld world;
    world.Frame([](InputState& in) {
        in.SetKey(Key::W, true);
        in.SetKey(Key::D, true);
    });
    // Two keys at once give (1, 1) cut to length 1, so a diagonal is no faster than a straight
    // move.
    EXPECT_NEAR(world.move->Horizontal(), 0.7071f, 1e-4);
    EXPECT_NEAR(world.move->Vertical(), 0.7071f, 1e-4);
    world.Frame([](InputState& in) {
        in.SetKey(Key::W, false);
        in.SetKey(Key::D, false);
    });
    EXPECT_EQ(world.move->Direction(), Vec2(0, 0));
    world.Frame([](InputState& in) { in.SetStick("move", {-1, 0}); });  // what a headless script does
    // Over these frames no key changes, so the keyboard must not write its zero over the scripted
    // value.
    world.Step(3);
    EXPECT_EQ(world.move->Direction(), Vec2(-1, 0));
    world.Frame([](InputState& in) { in.SetKey(Key::Up, true); });
    // The key replaces the scripted (-1, 0) completely; the two are not added together.
    EXPECT_EQ(world.move->Direction(), Vec2(0, 1)) << "the latest change wins";
}

// Uses a plain TestWorld instead of UiWorld, so there is no canvas and the input has to be fed in
// by a system of its own.
TEST(Joystick, AStickWithoutACanvasReportsTheKeyboard) {
    testing::TestWorld world;
    testing::InputFeeder feeder;
    world.runtime().AddSystem(&feeder);
    Joystick* stick = nullptr;
    {
        ConstructionScope scope;
        stick = &world.Create("MoveStick").AddComponent<Joystick>();
        stick->stick = "move";
    }
    feeder.next = [](InputState& in) { in.SetKey(Key::A, true); };
    world.Step();
    EXPECT_EQ(stick->Direction(), Vec2(-1, 0));
    // `Find` can answer null, which the reference returned by `Get` can't, so it is the one to ask
    // whether an interface exists.
    EXPECT_EQ(UiSystem::Find(), nullptr) << "no interface was made for it";
    // The feeder is a local declared after the world, so it is destroyed first. Without this the
    // runtime would still hold a pointer to it during its own destruction.
    world.runtime().RemoveSystem(&feeder);
}

}  // namespace
}  // namespace rezo
