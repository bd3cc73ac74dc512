// The menu left alone plays the game by itself: half a minute after the last press (the one
// that leaves its first screen) the bot takes the controls and starts a run from the menu; a
// key pressed by a person ends it and the menu comes back, the bot no longer playing.
#include "tests/support/rezo_process.h"

#include <nlohmann/json.hpp>

namespace rezo::testing {
namespace {

TEST(AttractMode, PlaysAfterHalfAMinuteAloneUntilAKeyBringsTheMenuBack) {
    const std::filesystem::path script =
        WriteTempFile("attract.json", R"([{"at": 5, "press": "Space"}, {"at": 50, "press": "Space"}])");
    const std::filesystem::path trace = ProcessTempDir() / "attract.jsonl";
    const RezoRun run = RunRezo("--headless --seed 3 --seconds 53 --script '" + script.string() + "' --trace '" +
                                trace.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(trace);
    double botFrom = -1, floorAt = -1, menuAgainAt = -1, botAfter = -1;
    for (std::string line; std::getline(in, line);) {
        const auto frame = nlohmann::json::parse(line);
        const double t = frame["time"];
        const bool playing = frame.contains("bot");
        if (playing && botFrom < 0) botFrom = t;
        if (playing && frame["scene"] == "REZO Floor" && floorAt < 0) floorAt = t;
        if (t > 50 && frame["scene"] == "Menu" && menuAgainAt < 0) menuAgainAt = t;
        if (t > 50.1 && playing && botAfter < 0) botAfter = t;
    }
    EXPECT_NEAR(botFrom, 35.0, 0.2) << "30 s after the last press";
    EXPECT_GT(floorAt, botFrom) << "the bot starts a run from the menu";
    EXPECT_LT(floorAt, botFrom + 5);
    EXPECT_GT(menuAgainAt, 50.0);
    EXPECT_LT(menuAgainAt, 50.5) << "a person's key brings the menu back at once";
    EXPECT_LT(botAfter, 0) << "and the game is theirs";
}

}  // namespace
}  // namespace rezo::testing
