// Device bindings: the shipped file, the named controls each device presses, and bad files.
#include "engine/input/control_bindings.h"

#include "tests/support/test_world.h"

#include "engine/content/content_error.h"
#include "engine/input/control_system.h"

#include <gtest/gtest.h>

#include <functional>

namespace rezo {
namespace {

// Steps a test world to see a device press come out as a named control, and gives broken JSON to
// the bindings parser to see what its error says. For a press, the case's function is handed to a
// frame system, which plays it into the shared InputState on the next step, and the control is
// then read back through Input. The bad-file cases need no world: they call the parser directly
// and look only at the exception text. The last test checks the default bindings on their own.
class Feeder : public FrameSystem {
public:
    std::function<void(InputState&)> next;
    void PollInput() override {
        // The exchange empties next before the call, so a press is played in one frame only. On
        // the test's second step nothing is fed and nothing is released: the key or button is
        // still down, which is what tells a press from a hold.
        if (next) std::exchange(next, nullptr)(InputState::Get());
    }
};

struct ControlCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only characters
    // GoogleTest accepts there, with no spaces.
    const char* label;
    std::function<void(InputState&)> press;
    const char* control;
};

class DeviceControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(DeviceControls, PressTheirControlForOneFrame) {
    testing::TestWorld world;
    Feeder feeder;
    world.runtime().AddSystem(&feeder);
    ControlSystem::Get();  // after the feeder: it reads what the feeder put in
    feeder.next = GetParam().press;
    world.Step();
    EXPECT_TRUE(Input::ControlDown(GetParam().control));
    world.Step();
    EXPECT_FALSE(Input::ControlDown(GetParam().control)) << "held, not pressed again";
    // The feeder is a local that dies before the world does, so it is taken out of the runtime
    // while it still exists.
    world.runtime().RemoveSystem(&feeder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceControls,
    ::testing::Values(
        ControlCase{"ShiftDashes", [](InputState& in) { in.SetKey(Key::LeftShift, true); }, "dash"},
        ControlCase{"RightButtonDashes", [](InputState& in) { in.SetMouseButton(MouseButton::Right, true); },
                    "dash"},
        ControlCase{"ShoulderDashes",
                    [](InputState& in) {
                        in.SetPadConnected(true);
                        in.SetPadButton(PadButton::RightShoulder, true);
                    },
                    "dash"},
        ControlCase{"SpaceSwings", [](InputState& in) { in.SetKey(Key::Space, true); }, "melee"},
        ControlCase{"EscapePauses", [](InputState& in) { in.SetKey(Key::Escape, true); }, "pause"},
        ControlCase{"StartPauses",
                    [](InputState& in) {
                        in.SetPadConnected(true);
                        in.SetPadButton(PadButton::Start, true);
                    },
                    "pause"},
        ControlCase{"TabOpensTheMap", [](InputState& in) { in.SetKey(Key::Tab, true); }, "minimap"},
        ControlCase{"MOpensTheMap", [](InputState& in) { in.SetKey(Key::M, true); }, "minimap"},
        ControlCase{"BackOpensTheMap",
                    [](InputState& in) {
                        in.SetPadConnected(true);
                        in.SetPadButton(PadButton::Back, true);
                    },
                    "minimap"},
        ControlCase{"CChangesTheView", [](InputState& in) { in.SetKey(Key::C, true); }, "view"}),
    [](const auto& info) { return std::string(info.param.label); });

struct BadBindings {
    const char* label;
    const char* text;
    // Looked for anywhere in the error text, so a case may give just the part that matters, such
    // as the field's path without the file name.
    const char* message;
};

class BadBindingsFile : public ::testing::TestWithParam<BadBindings> {};

TEST_P(BadBindingsFile, NamesTheFieldAndTheProblem) {
    try {
        ControlBindings::Parse(GetParam().text, "b.json");
        // Reached only when Parse throws nothing. An exception of another type passes the catch
        // below and fails the test as well.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        // The whole error has to fit on one line.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindingsFile,
    ::testing::Values(
        BadBindings{"NotJson", "{", "b.json: not valid JSON"},
        BadBindings{"UnknownField", R"({"jump": 1})", "b.json: jump: unknown field"},
        BadBindings{"UnknownKey", R"({"sticks": {"move": {"up": ["w"]}}})",
                    "sticks.move.up: unknown key \"w\""},
        BadBindings{"UnknownControl", R"({"controls": {"fly": {"keys": ["F"]}}})",
                    "controls.fly: unknown control"},
        BadBindings{"BadPadStick", R"({"sticks": {"aim": {"pad": "Middle"}}})", "sticks.aim.pad: must be"},
        BadBindings{"BadPadButton", R"({"controls": {"dash": {"pad": ["Z"]}}})", "unknown pad button \"Z\""},
        BadBindings{"DeadZoneTooBig", R"({"padDeadZone": 1.5})", "padDeadZone: must be"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ControlBindings, TheShippedFileBindsEveryControl) {
    const ControlBindings& b = ControlBindings::Default();
    for (const char* name : {"dash", "melee", "pause", "minimap", "view", "submit", "cancel"}) {
        EXPECT_NE(b.FindControl(name), nullptr) << name;
    }
    // Ends the test on a null stick, since the next line dereferences it.
    ASSERT_NE(b.FindStick("move"), nullptr);
    EXPECT_EQ(b.FindStick("move")->pad, PadStick::Left);
    EXPECT_EQ(b.FindStick("aim")->pad, PadStick::Right);
    EXPECT_EQ(b.FindStick("aim")->mouse, MouseButton::Left);
}

}  // namespace
}  // namespace rezo
