// The rezo executable as a person or a script runs it: bad input gives one clear line on
// standard error and exit status 2; a headless run writes its trace.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

fs::path TempDir() {
    fs::path dir = fs::temp_directory_path() / ("rezo_cmd_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RunResult RunRezo(const std::string& args) {
    const fs::path dir = TempDir();
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= '" + std::string(REZO_EXE_PATH) +
                            "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int raw = std::system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

fs::path WriteTemp(const std::string& name, const std::string& text) {
    const fs::path p = TempDir() / name;
    std::ofstream(p) << text;
    return p;
}

int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

struct BadInput {
    const char* label;
    std::string args;
    std::string message;  // a part of the one line
};

class BadRunnerInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadRunnerInput, OneClearLineAndStatusTwo) {
    const RunResult r = RunRezo(GetParam().args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRunnerInput,
    ::testing::Values(
        BadInput{"UnknownScene", "--headless --frames 1 --scene Nowhere", "unknown scene \"Nowhere\"; the scenes are: \"Boot\""},
        BadInput{"MalformedScript", "--headless --frames 1 --script " + WriteTemp("bad.json", "[{\"at\": 1, ").string(),
                 "not valid JSON"},
        BadInput{"UnknownKey",
                 "--headless --frames 1 --script " + WriteTemp("key.json", R"([{"at": 0, "press": "Jump"}])").string(),
                 "event 0: unknown key \"Jump\""},
        BadInput{"MissingScript", "--headless --frames 1 --script /nonexistent/script.json", "cannot be read"},
        BadInput{"UnknownOption", "--fly", "unknown option \"--fly\""},
        BadInput{"BadFrames", "--headless --frames many", "--frames needs"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RezoCommand, HelpListsEveryOption) {
    const RunResult r = RunRezo("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--headless", "--scene", "--seed", "--frames", "--seconds", "--dt", "--script",
                               "--trace", "--dump", "--log", "--help", "--list-scenes", "--window"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST(RezoCommand, WindowModeWithoutADisplaySaysSoAndFails) {
    const RunResult r = RunRezo("--frames 1");
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
}

TEST(RezoCommand, HeadlessTraceHasOneObjectPerFrame) {
    const fs::path trace = TempDir() / "t.jsonl";
    const fs::path dump = TempDir() / "dump.json";
    const RunResult r = RunRezo("--headless --frames 60 --trace " + trace.string() + " --dump " + dump.string());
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
        EXPECT_EQ(j["scene"], "Arena");  // the start scene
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
        for (const auto& l : j["log"]) sawLoad = sawLoad || l == "level loaded: 20";
    }
    EXPECT_EQ(frames, 60);
    EXPECT_TRUE(sawLoad);
    const auto objects = nlohmann::json::parse(ReadFile(dump));
    ASSERT_TRUE(objects.is_array());
    bool controller = false;
    for (const auto& o : objects) controller = controller || o["name"] == "GameController";
    EXPECT_TRUE(controller);
}

}  // namespace
