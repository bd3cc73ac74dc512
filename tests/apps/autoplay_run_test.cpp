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

}  // namespace
}  // namespace rezo::testing
