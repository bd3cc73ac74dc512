// The game as a player starts it: no scene named, the menu first. A key leaves the first
// screen, Enter takes the focused Arcade button, and the stick is held forward: the first floor
// loads behind the loading screen, which stays up until the floor is built, and the player
// stands still until then and walks after.
#include "tests/support/rezo_process.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using nlohmann::json;
using rezo::testing::ProcessTempDir;
using rezo::testing::RunRezo;
using rezo::testing::WriteTempFile;

TEST(RunStart, FromTheMenuToTheFirstFloorBehindTheLoadingScreen) {
    const auto trace = ProcessTempDir() / "run_start.jsonl";
    const auto script = WriteTempFile("run_start.json", R"([{"at": 0.5, "press": "Space"},
        {"at": 1.2, "press": "Enter"}, {"at": 1.4, "move": [0, 1]}, {"at": 5, "move": [0, 0]}])");
    const auto r = RunRezo("--headless --seed 2 --script '" + script.string() + "' --trace '" + trace.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;

    std::ifstream in(trace);
    std::string firstScene;
    int onFloor = -1, built = -1;
    json standing;
    bool movedWhileLoading = false;
    double walked = 0;
    for (std::string line; std::getline(in, line);) {
        const json f = json::parse(line);
        if (firstScene.empty()) firstScene = f["scene"];
        const bool loading = f["run"]["LoadingScreenRunning"];
        for (const json& l : f["log"]) {
            if (l == "DUNGEON GENERADO!") built = f["frame"];
        }
        if (f["scene"] != "REZO Floor") continue;
        if (onFloor < 0) {
            onFloor = f["frame"];
            standing = f["player"]["pos"];
            EXPECT_TRUE(loading) << "the floor opens behind the loading screen";
        }
        if (built < 0) {
            EXPECT_TRUE(loading) << "frame " << f["frame"];
            movedWhileLoading = movedWhileLoading || f["player"]["pos"] != standing;
        } else if (!loading) {
            walked = std::max(walked, f["player"]["pos"][2].get<double>() - standing[2].get<double>());
        }
    }
    EXPECT_EQ(firstScene, "Menu");
    ASSERT_GT(onFloor, 0) << "Arcade reaches the first floor";
    ASSERT_GT(built, onFloor);
    EXPECT_FALSE(movedWhileLoading);
    EXPECT_GT(walked, 2.0) << "the player walks once the floor is built";
}

}  // namespace
