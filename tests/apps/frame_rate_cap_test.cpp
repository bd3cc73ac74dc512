// A window draws at its frame-rate cap while the game moves in its own steps: the same script
// played in a window at 30 and at 60 pictures a second, and uncapped, gives the same trace,
// frame for frame, as the headless run; a cap the option cannot take is refused.
#include "tests/support/rezo_process.h"

namespace rezo::testing {
namespace {

TEST(FrameRateCap, EveryCapPlaysTheSameGameAsAHeadlessRun) {
    const auto script = WriteTempFile("fps_script.json", R"([
        {"at": 0.3, "move": [1, 0]}, {"at": 1.0, "press": "dash"}, {"at": 1.3, "move": [0, 1]},
        {"at": 1.5, "aim": [1, 0]}, {"at": 2.0, "press": "dash"}, {"at": 2.4, "move": [0, 0]}])");
    const auto dir = ProcessTempDir();
    const std::string common = "--scene Arena --seed 2 --seconds 3 --script '" + script.string() + "'";
    const RezoRun headless = RunRezo("--headless " + common + " --trace '" + (dir / "h.jsonl").string() + "'");
    ASSERT_EQ(headless.status, 0) << headless.err;
    const std::string expected = ReadWholeFile(dir / "h.jsonl");
    ASSERT_EQ(LineCount(expected), 90);
    for (const char* cap : {"30", "60", "0"}) {
        const auto trace = dir / (std::string("w") + cap + ".jsonl");
        const RezoRun window = RunRezo(common + " --fps " + cap + " --trace '" + trace.string() + "'",
                                       "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
        ASSERT_EQ(window.status, 0) << window.err;
        EXPECT_EQ(ReadWholeFile(trace), expected) << "--fps " << cap;
    }
}

TEST(FrameRateCap, AnUnusableCapIsABadOption) {
    for (const char* cap : {"5", "-1", "sixty", "2000"}) {
        const RezoRun r = RunRezo(std::string("--headless --fps ") + cap);
        EXPECT_EQ(r.status, 2) << cap;
        EXPECT_NE(r.err.find("--fps"), std::string::npos) << r.err;
        EXPECT_EQ(LineCount(r.err), 1) << r.err;
    }
}

}  // namespace
}  // namespace rezo::testing
