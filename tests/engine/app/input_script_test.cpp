// Headless input scripts: what a good script feeds in, frame by frame, and how bad ones fail.
#include "engine/app/input_script.h"

#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// The label names the test, so it must be unique and free of spaces; the message is a part of the
// error's text.
struct BadScript {
    const char* label;
    const char* text;
    const char* message;
};

class BadInputScript : public ::testing::TestWithParam<BadScript> {};

// A newline in the error is refused as well, so that it can be shown as a single line.
TEST_P(BadInputScript, NamesTheEventAndTheProblem) {
    try {
        InputScript::Parse(GetParam().text, "s.json");
        FAIL() << "accepted";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
}

// The file name passed to Parse leads the message, and events count from 0. Key names are
// case-sensitive: "space" is refused here, while the script in the next test presses "Space".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputScript,
    ::testing::Values(BadScript{"NotJson", "[{", "s.json: not valid JSON"},
                      BadScript{"NotArray", R"({"at": 0})", "must be a JSON array"},
                      BadScript{"NoTime", R"([{"move": [1, 0]}])", "event 0: needs \"at\""},
                      BadScript{"NegativeTime", R"([{"at": -1, "move": [1, 0]}])", "must not be negative"},
                      BadScript{"TwoActions", R"([{"at": 0, "move": [1, 0], "aim": [0, 1]}])", "exactly one action"},
                      BadScript{"UnknownField", R"([{"at": 0, "jump": true}])", "unknown field \"jump\""},
                      BadScript{"BadStick", R"([{"at": 0, "move": [1]}])", "\"move\" must be two numbers"},
                      BadScript{"UnknownKey", R"([{"at": 0, "press": "space"}])", "unknown key \"space\""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(InputScript, FeedsSticksKeysControlsAndGestures) {
    testing::TestWorld world;
    InputScript script(InputScript::Parse(R"([
        {"at": 0.0, "move": [1, 0]},
        {"at": 0.05, "press": "Space"},
        {"at": 0.05, "press": "dash"},
        {"at": 0.1, "drag": [[0, 0], [100, 0]], "duration": 0.1}
    ])", "s.json"));
    // The script joins the world before the first step, so its event at time 0 is seen in the
    // first frame.
    world.runtime().AddSystem(&script);
    world.Step();  // t = 0.033
    EXPECT_EQ(world.input().Stick("move"), Vec2(1, 0));
    EXPECT_FALSE(world.input().GetKeyDown(Key::Space));
    // Both presses at 0.05 s arrive in the first frame at or past that time, and last for one
    // frame.
    world.Step();  // t = 0.067
    EXPECT_TRUE(world.input().GetKeyDown(Key::Space));
    EXPECT_TRUE(world.input().ControlDown("dash"));
    world.Step();  // t = 0.1: the key goes up, the drag begins
    EXPECT_TRUE(world.input().GetKeyUp(Key::Space));
    EXPECT_FALSE(world.input().ControlDown("dash"));
    ASSERT_EQ(world.input().touchCount(), 1);
    EXPECT_EQ(world.input().touches()[0].phase, TouchPhase::Began);
    // t = 0.133, a third of the way through the 0.1 s drag, so x has left 0 on its way to 100.
    world.Step();
    EXPECT_EQ(world.input().touches()[0].phase, TouchPhase::Moved);
    EXPECT_GT(world.input().touches()[0].position.x, 0.0f);
    // t = 0.233, past the drag's end at 0.2 s, so the touch is gone.
    world.Step(3);
    EXPECT_EQ(world.input().touchCount(), 0);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(world.input().Stick("move"), Vec2(1, 0));  // held until changed
    // The script is declared after the world and so is destroyed first; it is taken out while both
    // still exist.
    world.runtime().RemoveSystem(&script);
}

}  // namespace
}  // namespace rezo
