// The rezo executable as a person or a script runs it: bad input gives one clear line on
// standard error and exit status 2; a headless run writes its trace.
#include "tests/support/rezo_process.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using rezo::testing::LineCount;
using rezo::testing::ProcessTempDir;
using rezo::testing::ReadWholeFile;
using rezo::testing::RunRezo;
using rezo::testing::WriteTempFile;

// The label becomes the test's name through the generator below, so it has to be unique among the
// cases and made of letters, digits or underscores. args is a std::string because two cases append
// the path of a file written for them.
struct BadInput {
    const char* label;
    std::string args;
    std::string message;  // a part of the one line
};

class BadRunnerInput : public ::testing::TestWithParam<BadInput> {};

// One case is one run of the executable. Its standard error text is streamed into the checks, so a
// failure shows what was really printed; the message is looked for as a substring, which leaves
// the rest of the line free to change.
TEST_P(BadRunnerInput, OneClearLineAndStatusTwo) {
    const auto r = RunRezo(GetParam().args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// gtest evaluates these values while it registers the tests, so both script files exist before a
// test body runs. bad.json breaks off inside an object and fails as JSON; key.json parses and
// fails on the key's name, with events counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRunnerInput,
    ::testing::Values(
        BadInput{"UnknownScene", "--headless --frames 1 --scene Nowhere", "unknown scene \"Nowhere\"; the scenes are: \"Menu\", \"Boot\""},
        BadInput{"MalformedScript", "--headless --frames 1 --script " + WriteTempFile("bad.json", "[{\"at\": 1, ").string(),
                 "not valid JSON"},
        BadInput{"UnknownKey",
                 "--headless --frames 1 --script " + WriteTempFile("key.json", R"([{"at": 0, "press": "Jump"}])").string(),
                 "event 0: unknown key \"Jump\""},
        BadInput{"MissingScript", "--headless --frames 1 --script /nonexistent/script.json", "cannot be read"},
        BadInput{"UnknownOption", "--fly", "unknown option \"--fly\""},
        BadInput{"BadFrames", "--headless --frames many", "--frames needs"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RezoCommand, HelpListsEveryOption) {
    const auto r = RunRezo("--help");
    EXPECT_EQ(r.status, 0);
    // The list is kept by hand: a new option is not checked here until its name is added too.
    for (const char* option : {"--headless", "--scene", "--seed", "--frames", "--seconds", "--dt", "--script",
                               "--trace", "--dump", "--log", "--help", "--list-scenes", "--window"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST(RezoCommand, WindowModeWithoutADisplaySaysSoAndFails) {
    const auto r = RunRezo("--frames 1");
    // The exact status is left open, unlike the 2 demanded for bad input.
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
}

TEST(RezoCommand, HeadlessTraceHasOneObjectPerFrame) {
    const fs::path trace = ProcessTempDir() / "t.jsonl";
    const fs::path dump = ProcessTempDir() / "dump.json";
    const auto r = RunRezo("--headless --scene Arena --frames 60 --trace " + trace.string() + " --dump " + dump.string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(trace);
    std::string line;
    int frames = 0;
    bool sawLoad = false;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        ++frames;
        EXPECT_EQ(j["frame"], frames);
        EXPECT_NEAR(j["time"].get<double>(), frames / 30.0, 1e-3);
        EXPECT_EQ(j["scene"], "Arena");
        ASSERT_TRUE(j["player"].is_object());
        EXPECT_EQ(j["player"]["pos"].size(), 3u);
        ASSERT_TRUE(j["run"].is_object());
        for (const char* p : {"ActualWeapon", "ActualBullet", "WeaponType", "Atack", "CanMove", "StopTime",
                              "CurrentBossLife", "IsDisolving", "ChangeScene", "InCinematic", "PlayerLife",
                              "ExtraDamage", "ExtraLife", "ExtraSpeed", "P_ExtraDamage", "P_ExtraLife",
                              "P_ExtraSpeed", "IsInOniRoom", "RewardAdUsed", "LoadingScreenRunning", "LoggedIn"}) {
            EXPECT_TRUE(j["run"].contains(p)) << p;
        }
        EXPECT_TRUE(j["enemies"].is_array());
        EXPECT_TRUE(j["log"].is_array());
        // The load message may stand in any frame's log, so the flag is carried across lines.
        for (const auto& l : j["log"]) sawLoad = sawLoad || l == "level loaded: 20";
    }
    // Checked after the loop, so a trace that stops early or runs past the 60 frames fails here.
    EXPECT_EQ(frames, 60);
    EXPECT_TRUE(sawLoad);
    const auto objects = nlohmann::json::parse(ReadWholeFile(dump));
    ASSERT_TRUE(objects.is_array());
    bool controller = false;
    for (const auto& o : objects) controller = controller || o["name"] == "GameController";
    EXPECT_TRUE(controller);
}

}  // namespace
