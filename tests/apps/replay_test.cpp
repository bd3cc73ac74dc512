// `--record FILE` keeps a run's seed, version, options and every frame's input and frame time;
// `--replay FILE` plays it again with the same trace, byte for byte. A file from another version,
// with a frame missing or cut short, is refused with the line at fault.
#include "tests/support/rezo_process.h"

#include <regex>

namespace rezo::testing {
namespace {

namespace fs = std::filesystem;

// One recorded run. The name is used both for the file names and as the test's suffix, so it must
// be unique and hold only letters, digits and underscores.
struct Recorded {
    const char* name;
    std::string args;
    std::string script;  // empty: none
};

class Replay : public ::testing::TestWithParam<Recorded> {};

// Plays the run twice, in two processes. The second gets only the replay file, with no seed,
// scene, frame time or script, so whatever shapes the trace has to come out of the recording.
TEST_P(Replay, GivesTheRecordedRunsTraceByteForByte) {
    const Recorded& c = GetParam();
    const fs::path dir = ProcessTempDir();
    const fs::path file = dir / (std::string(c.name) + ".replay");
    const fs::path original = dir / (std::string(c.name) + "-recorded.jsonl");
    const fs::path again = dir / (std::string(c.name) + "-replayed.jsonl");
    std::string args = "--headless " + c.args + " --record '" + file.string() + "' --trace '" + original.string() + "'";
    if (!c.script.empty()) args += " --script '" + WriteTempFile(std::string(c.name) + ".json", c.script).string() + "'";
    const RezoRun recorded = RunRezo(args);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const RezoRun replayed = RunRezo("--headless --replay '" + file.string() + "' --trace '" + again.string() + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const std::string a = ReadWholeFile(original), b = ReadWholeFile(again);
    // Two empty or very short traces would also compare equal, so the recorded one must have a
    // real length first.
    ASSERT_GT(LineCount(a), 100);
    EXPECT_EQ(LineCount(a), LineCount(b));
    // A plain truth check keeps a failure from printing both traces whole.
    EXPECT_TRUE(a == b) << "the replay's trace differs from the recorded run's";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Replay,
    ::testing::Values(
        // Keys, sticks, taps and the mouse through the menu into a floor, where the player moves,
        // aims, dashes and fires.
        Recorded{"menu_to_floor", "--seed 7 --seconds 14",
                 R"([{"at": 0.5, "press": "Space"}, {"at": 1.5, "tap": [640, 360]}, {"at": 2.5, "press": "Enter"},
                     {"at": 3, "press": "Escape"}, {"at": 4, "move": [1, 0.5]}, {"at": 5, "aim": [0, 1]},
                     {"at": 6, "press": "dash"}, {"at": 7, "drag": [[600, 300], [700, 320]]}, {"at": 8, "move": [0, 0]}])"},
        Recorded{"floor_script", "--scene 'REZO Floor' --seed 3 --dt 1/60 --seconds 12",
                 R"([{"at": 1, "move": [0, 1]}, {"at": 2, "aim": [1, 0]}, {"at": 2.5, "press": "dash"},
                     {"at": 3, "press": "Space"}, {"at": 4, "move": [-1, 0]}, {"at": 6, "press": "M"}, {"at": 7, "press": "M"}])"},
        Recorded{"bot", "--scene 'REZO Floor' --seed 2 --autoplay --seconds 60", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Mutations of a good file, each refused with its line.
struct Broken {
    // The name also becomes the broken file's name; the last field is text that the one error line
    // must contain.
    const char* name;
    std::string (*change)(const std::string& file);
    const char* says;
};

std::string OtherVersion(const std::string& f) {
    return std::regex_replace(f, std::regex("\"version\":\"[^\"]*\""), "\"version\":\"0.9.0\"", std::regex_constants::format_first_only);
}
std::string FrameMissing(const std::string& f) { return std::regex_replace(f, std::regex("\\{\"dt\":[^\n]*\"f\":5[,}][^\n]*\n"), ""); }
// Drops everything from the last end marker on. Without a marker, rfind gives npos and the text
// comes back whole.
std::string CutShort(const std::string& f) { return f.substr(0, f.rfind("{\"end\"")); }

class BrokenReplay : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenReplay, IsRefusedWithItsLine) {
    const fs::path dir = ProcessTempDir();
    const fs::path good = dir / "good.replay";
    // The good file is recorded only if it is not there yet; its 30 frames include the frame 5
    // that one case removes.
    if (!fs::exists(good)) {
        const RezoRun r = RunRezo("--headless --scene Arena --seed 1 --frames 30 --record '" + good.string() + "'");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    const std::string text = ReadWholeFile(good);
    const std::string changed = GetParam().change(text);
    // A mutation that matched nothing would leave a good file, and the refusal would not be
    // tested.
    ASSERT_NE(changed, text);
    const fs::path bad = WriteTempFile(std::string(GetParam().name) + ".replay", changed);
    const RezoRun r = RunRezo("--headless --replay '" + bad.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

// The first message names the game's current version, so it changes with each version bump.
INSTANTIATE_TEST_SUITE_P(
    Replay, BrokenReplay,
    ::testing::Values(Broken{"other_version", OtherVersion, "line 1: recorded by Rezo 0.9.0, this is Rezo 1.1.0"},
                      Broken{"frame_missing", FrameMissing, "line 6: frame 5 is missing"},
                      Broken{"cut_short", CutShort, "last line is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rezo::testing
