// A controller plugged in while the game runs: found, read into the sticks and controls,
// and dropped (sticks centred) when pulled out. A software controller stands in for hardware.
#include "tests/support/gl_driver.h"
#include "tests/support/test_world.h"

#include "engine/input/control_system.h"
#include "engine/input/gamepad_backend.h"
#include "engine/app/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace rezo {
namespace {

TEST(Gamepad, HotPluggedControllerDrivesTheSticksAndControls) {
    testing::TestWorld world;
    // The offscreen window never has the focus that controller input otherwise waits for.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    std::string error;
    testing::KeepGlDriverLoaded();
    auto window = OpenWindow({"pad test", 64, 64, false}, error);
    ASSERT_TRUE(window) << error;
    world.runtime().AddSystem(window.get());
    ControlSystem::Get();
    world.Step();
    EXPECT_FALSE(Input::padConnected());

    const int pad = AttachVirtualGamepad();
    ASSERT_GE(pad, 0);
    world.Step();
    EXPECT_TRUE(Input::padConnected());
    EXPECT_TRUE(Log::Contains("Controller connected: Rezo virtual pad"));

    SetVirtualGamepadAxis(pad, PadAxis::LeftX, 1.0f);
    SetVirtualGamepadAxis(pad, PadAxis::RightY, 1.0f);
    SetVirtualGamepadButton(pad, PadButton::Start, true);
    world.Step();
    EXPECT_NEAR(Input::Stick("move").x, 1.0f, 1e-3);
    EXPECT_NEAR(Input::Stick("aim").y, 1.0f, 1e-3) << "pushed forward aims up the screen";
    EXPECT_TRUE(Input::ControlDown("pause"));
    world.Step();
    EXPECT_FALSE(Input::ControlDown("pause")) << "a held button presses once";

    DetachVirtualGamepad(pad);
    world.Step();
    EXPECT_FALSE(Input::padConnected());
    EXPECT_EQ(Input::Stick("move"), Vec2(0, 0));
    EXPECT_EQ(Input::Stick("aim"), Vec2(0, 0));
    EXPECT_TRUE(Log::Contains("Controller removed: Rezo virtual pad"));
    world.runtime().RemoveSystem(window.get());
}

}  // namespace
}  // namespace rezo
