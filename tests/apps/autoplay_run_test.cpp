// `rezo --autoplay` plays the tutorial headless on a fixed seed through the player's controls:
// from its start, past the guide's conversation and the first room's fight, through its rooms
// to the end trigger, which loads the next scene within two game minutes. The trace's "bot"
// section says what it was doing.
#include "tests/support/rezo_process.h"

#include <nlohmann/json.hpp>

#include <set>

namespace rezo::testing {
namespace {

TEST(Autoplay, PlaysTheTutorialToItsEndTrigger) {
    const std::filesystem::path trace = ProcessTempDir() / "autoplay.jsonl";
    const RezoRun run = RunRezo("--headless --autoplay --scene Tutorial --seed 1 --seconds 120 --trace '" +
                                trace.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(trace);
    std::set<std::string> states;
    std::string left, last;
    int rooms = 0;
    for (std::string line; std::getline(in, line);) {
        const auto frame = nlohmann::json::parse(line);
        if (frame["scene"] != "Tutorial") {
            left = frame["scene"];
            break;
        }
        ASSERT_TRUE(frame.contains("bot"));
        last = frame["bot"].dump();
        states.insert(frame["bot"]["state"].get<std::string>());
        rooms = frame["bot"]["rooms"];
    }
    EXPECT_FALSE(left.empty()) << "still in the tutorial after two minutes; last " << last;
    // It read the guide's words, fought the first room, walked through the three rooms and out.
    for (const char* state : {"dialogue", "fight", "explore", "exit"}) EXPECT_TRUE(states.count(state)) << state;
    EXPECT_GE(rooms, 2);
}

// On the first floor of seed 2 the bot passes two treasure rooms in its first minute. In each it
// walks over the life improvement (never the speed or damage one beside it on its way in), takes
// the passive on its stand, and in the second, where a bullet worth more than its gun's own is on
// show, that weapon pickup.
TEST(Autoplay, TakesTheTreasureRoomsLifeImprovementPassiveAndBetterBullets) {
    const std::filesystem::path trace = ProcessTempDir() / "autoplay_treasure.jsonl";
    const RezoRun run = RunRezo("--headless --autoplay --scene 'REZO Floor' --seed 2 --seconds 70 --trace '" +
                                trace.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(trace);
    nlohmann::json last;
    for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line)["run"];
    ASSERT_FALSE(last.is_null());
    EXPECT_GT(last["ExtraLife"].get<double>(), 1.3) << "both life improvements";
    EXPECT_EQ(last["ExtraSpeed"].get<double>(), 1.0);
    EXPECT_EQ(last["ExtraDamage"].get<double>(), 1.0);
    EXPECT_NE(last["ListPasivas"][0].dump(), "null") << "a passive in the first slot";
    EXPECT_NE(last["ActualBullet"].get<int>(), 0) << "a bullet type of a weapon pickup";
}

}  // namespace
}  // namespace rezo::testing
