// --render-scale changes only the picture: a scripted run drawn at half scale gives the same trace,
// frame for frame, as at full scale; a scale the option cannot take is refused.
#include "tests/support/rezo_process.h"

namespace rezo::testing {
namespace {

TEST(RenderScaleOption, AScaledPictureLeavesTheGameAsItWas) {
    const auto script = WriteTempFile("render_scale_script.json", R"([
        {"at": 0.3, "move": [1, 0]}, {"at": 1.0, "press": "dash"}, {"at": 1.3, "move": [0, 1]},
        {"at": 1.5, "aim": [1, 0]}, {"at": 2.0, "press": "dash"}, {"at": 2.4, "move": [0, 0]}])");
    const auto dir = ProcessTempDir();
    // A screenshot makes the headless run draw every frame offscreen.
    const std::string common = "--headless --scene Arena --seed 2 --seconds 3 --window 320x240 --script '" +
                               script.string() + "'";
    std::string traces[2];
    const char* scales[2] = {"1", "0.5"};
    for (int i = 0; i < 2; ++i) {
        const auto trace = dir / (std::string("scale") + std::to_string(i) + ".jsonl");
        const auto shot = dir / (std::string("scale") + std::to_string(i) + ".png");
        const RezoRun run = RunRezo(common + " --render-scale " + scales[i] + " --trace '" + trace.string() +
                                        "' --screenshot '" + shot.string() + "'",
                                    "ASAN_OPTIONS=detect_leaks=0");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(std::filesystem::file_size(shot) > 0);
        traces[i] = ReadWholeFile(trace);
    }
    ASSERT_EQ(LineCount(traces[0]), 90);
    EXPECT_EQ(traces[1], traces[0]);
}

TEST(RenderScaleOption, AnUnusableScaleIsABadOption) {
    for (const char* scale : {"0.4", "1.5", "0", "half", ""}) {
        const RezoRun r = RunRezo(std::string("--headless --render-scale ") + scale);
        EXPECT_EQ(r.status, 2) << scale;
        EXPECT_NE(r.err.find("--render-scale"), std::string::npos) << r.err;
        EXPECT_EQ(LineCount(r.err), 1) << r.err;
    }
}

}  // namespace
}  // namespace rezo::testing
