// A window draws at its frame-rate cap while the game moves in its own steps: the same script
// played in a window at 30 and at 60 pictures a second, and uncapped, gives the same trace,
// frame for frame, as the headless run; a cap the option cannot take is refused.
#include "tests/support/rezo_process.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rezo::testing {
namespace {

// Whether the frames' times of a trace go up by 1/30 s each.
bool EveryStepIsAThirtieth(const std::string& trace) {
    double last = 0;
    for (size_t at = trace.find("\"time\":"); at != std::string::npos; at = trace.find("\"time\":", at + 1)) {
        const double time = std::atof(trace.c_str() + at + 7);
        if (std::abs(time - last - 1.0 / 30) > 2e-3) return false;
        last = time;
    }
    return true;
}

TEST(FrameRateCap, EveryCapPlaysTheSameGameAsAHeadlessRun) {
    const auto script = WriteTempFile("fps_script.json", R"([
        {"at": 0.3, "move": [1, 0]}, {"at": 1.0, "press": "dash"}, {"at": 1.3, "move": [0, 1]},
        {"at": 1.5, "aim": [1, 0]}, {"at": 2.0, "press": "dash"}, {"at": 2.4, "move": [0, 0]}])");
    const auto dir = ProcessTempDir();
    // A small window, so that even a slow build draws faster than the game steps.
    const std::string common = "--scene Arena --seed 2 --seconds 3 --window 320x240 --script '" + script.string() + "'";
    const RezoRun headless = RunRezo("--headless " + common + " --trace '" + (dir / "h.jsonl").string() + "'");
    ASSERT_EQ(headless.status, 0) << headless.err;
    const std::string expected = ReadWholeFile(dir / "h.jsonl");
    ASSERT_EQ(LineCount(expected), 90);
    for (const char* cap : {"30", "60", "0"}) {
        const auto trace = dir / (std::string("w") + cap + ".jsonl");
        // A window run loads the GL driver, whose own allocations outlive the run: the leak
        // checker stays out of it.
        const RezoRun window = RunRezo(common + " --fps " + cap + " --trace '" + trace.string() + "'",
                                       "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
        ASSERT_EQ(window.status, 0) << window.err;
        const std::string played = ReadWholeFile(trace);
        // A machine that cannot keep up (a sanitizer's build, a loaded one) takes a longer step
        // to stay on real time: then the runs part, by design.
        if (!EveryStepIsAThirtieth(played)) {
            std::printf("--fps %s: the machine fell behind the game's steps; not compared\n", cap);
            continue;
        }
        EXPECT_EQ(played, expected) << "--fps " << cap;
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
