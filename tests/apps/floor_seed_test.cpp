// A seed gives the same floor whatever the player does while it is built: the floor draws from
// a random stream of its own, and the player cannot move or fire until the floor is complete.
#include "tests/support/rezo_process.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using rezo::testing::ProcessTempDir;
using rezo::testing::ReadWholeFile;
using rezo::testing::RunRezo;
using rezo::testing::WriteTempFile;

struct FloorRun {
    std::vector<std::string> layout;    // every module, exit and spawner: name, tag and place
    std::vector<std::string> spawned;   // the rooms' "Number of enemies" lines, in order
    int builtFrame = -1;                // the frame that logged the finished floor
    std::vector<json> playerPositions;  // per frame
};

FloorRun RunFloor(const std::string& label, const std::string& script) {
    const fs::path dir = ProcessTempDir();
    const fs::path trace = dir / (label + ".jsonl"), dump = dir / (label + ".json");
    std::string args = "--headless --scene 'REZO Floor' --seed 1 --frames 90 --trace '" + trace.string() +
                       "' --dump '" + dump.string() + "'";
    if (!script.empty()) args += " --script '" + WriteTempFile(label + "_script.json", script).string() + "'";
    const auto r = RunRezo(args);
    EXPECT_EQ(r.status, 0) << r.err;

    FloorRun run;
    for (const json& o : json::parse(ReadWholeFile(dump))) {
        const std::string tag = o["tag"];
        // The player's own bullets in flight are the firing run's, not the floor's.
        if (tag == "Untagged" || tag == "Player" || tag == "MainCamera" || tag == "bullet") continue;
        run.layout.push_back(o["name"].get<std::string>() + " " + tag + " " + o["pos"].dump());
    }
    std::sort(run.layout.begin(), run.layout.end());
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const json frame = json::parse(line);
        run.playerPositions.push_back(frame["player"]["pos"]);
        for (const json& l : frame["log"]) {
            const std::string text = l;
            if (text.rfind("Number of enemies: ", 0) == 0) run.spawned.push_back(text);
            if (text == "DUNGEON GENERADO!") run.builtFrame = frame["frame"];
        }
    }
    return run;
}

TEST(FloorSeed, GivesTheSameFloorWithAndWithoutAFiringScript) {
    const FloorRun still = RunFloor("still", "");
    // Walking, firing and dashing from the first frame on.
    const FloorRun firing = RunFloor("firing", R"([{"at": 0, "move": [0, 1]}, {"at": 0, "aim": [1, 0]},
                                                   {"at": 0.2, "press": "dash"}, {"at": 0.5, "press": "dash"}])");
    ASSERT_GT(still.builtFrame, 1);
    EXPECT_EQ(firing.builtFrame, still.builtFrame);
    EXPECT_GT(still.layout.size(), 10u);
    EXPECT_EQ(firing.layout, still.layout);
    EXPECT_FALSE(still.spawned.empty());
    EXPECT_EQ(firing.spawned, still.spawned);

    // The player stood still until the floor was complete, and walked once it was.
    const auto built = static_cast<size_t>(firing.builtFrame);
    for (size_t i = 1; i < built; ++i) EXPECT_EQ(firing.playerPositions[i], firing.playerPositions[0]) << "frame " << i + 1;
    EXPECT_NE(firing.playerPositions.back(), firing.playerPositions[built]);
}

}  // namespace
