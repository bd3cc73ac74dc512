// The map in a headless run as a script drives it, keys as a person presses them: on the first
// floor, M opens the full-screen map and Tab closes it again; the trace's log shows which mode
// each frame was in.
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

TEST(MinimapRun, MOpensTheMapAndTabClosesIt) {
    const auto trace = ProcessTempDir() / "minimap_run.jsonl";
    const auto script = WriteTempFile("minimap_run.json", R"([{"at": 6, "press": "M"}, {"at": 7, "press": "Tab"}])");
    const auto r = RunRezo("--headless --scene 'REZO Floor' --seed 3 --script '" + script.string() + "' --trace '" +
                           trace.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(trace);
    double opened = -1, closed = -1;
    for (std::string line; std::getline(in, line);) {
        const json f = json::parse(line);
        bool mapMode = false, following = false;
        for (const json& l : f["log"]) {
            mapMode = mapMode || l == "Minimap Mode On";
            following = following || l == "Minimap Camera Following";
        }
        const double t = f["time"];
        if (mapMode && opened < 0) opened = t;
        if (opened >= 0 && closed < 0 && following) closed = t;
        EXPECT_FALSE(mapMode && following) << "one mode a frame, at " << t;
    }
    EXPECT_NEAR(opened, 6.0, 0.1) << "M opens the map";
    EXPECT_NEAR(closed, 7.0, 0.1) << "Tab closes it";
}

}  // namespace
