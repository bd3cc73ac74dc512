// Whether a person used a device this frame: every device counts, a stick only off its rest, and
// keys a program pressed are left out when it names them.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace rezo {
namespace {

// Checks on a bare InputState, without a world or runtime, which input makes deviceUsed() true
// within a frame. Each case opens a frame, applies its one input and compares the answer, while
// the second test also passes a list of keys to leave out. BeginFrame has to come before the
// input, because it also ends what counted as new until then.
struct DeviceCase {
    const char* label;
    std::function<void(InputState&)> use;
    bool used;
};

class DeviceUsed : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceUsed, CountsEveryDeviceOfAPerson) {
    InputState in;
    in.BeginFrame();
    GetParam().use(in);
    EXPECT_EQ(in.deviceUsed(), GetParam().used);
}

// The stick cases lie either side of the rest zone: -0.8 counts whatever its sign, 0.2 does not. A
// trigger does not count even at its full 1, nor does a stick set by name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceUsed,
    ::testing::Values(DeviceCase{"Nothing", [](InputState&) {}, false},
                      DeviceCase{"Key", [](InputState& in) { in.SetKey(Key::A, true); }, true},
                      DeviceCase{"Click", [](InputState& in) { in.SetMouseButton(MouseButton::Right, true); }, true},
                      DeviceCase{"MouseMotion", [](InputState& in) { in.SetMousePosition({5, 0}); }, true},
                      DeviceCase{"Scroll", [](InputState& in) { in.AddScroll(-1); }, true},
                      DeviceCase{"Touch", [](InputState& in) { in.TouchDown(1, {10, 10}); }, true},
                      DeviceCase{"PadButton", [](InputState& in) { in.SetPadButton(PadButton::A, true); }, true},
                      DeviceCase{"StickPushed", [](InputState& in) { in.SetPadAxis(PadAxis::RightY, -0.8f); }, true},
                      DeviceCase{"StickDrifting", [](InputState& in) { in.SetPadAxis(PadAxis::LeftX, 0.2f); }, false},
                      DeviceCase{"TriggerHeld", [](InputState& in) { in.SetPadAxis(PadAxis::LeftTrigger, 1); }, false},
                      DeviceCase{"NamedStickFromAProgram", [](InputState& in) { in.SetStick("move", {1, 0}); }, false}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return info.param.label; });

TEST(DeviceUsed, KeysAProgramPressedAreNotAPerson) {
    InputState in;
    in.BeginFrame();
    in.SetKey(Key::W, true);
    // The list may name keys that are not down, as D here; with W left out too, nothing remains to
    // count.
    const std::vector<Key> program{Key::W, Key::D};
    EXPECT_FALSE(in.deviceUsed(program));
    // One key outside the list is enough, though W is still down beside it.
    in.SetKey(Key::Space, true);
    EXPECT_TRUE(in.deviceUsed(program));
    in.BeginFrame();  // held, not gone down again
    EXPECT_FALSE(in.deviceUsed());
}

}  // namespace
}  // namespace rezo
