// The tutorial floor run headless through the rezo executable, read back from its trace: the
// floor assembles, the first room (where the player stands) closes and wakes its robot, turret
// and shooter only then, and the R key builds the floor again.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Frame {
    int frame = 0;
    double time = 0;
    std::string scene;
    size_t enemies = 0;
    std::set<std::string> kinds;
    std::vector<std::string> log;
    bool Logged(const std::string& line) const {
        for (const std::string& l : log) {
            if (l == line) return true;
        }
        return false;
    }
};

// Runs the executable headless and returns its trace, one entry per frame.
std::vector<Frame> RunTraced(const std::string& args, const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / ("rezo_floor_run_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path scriptFile = dir / "script.json", trace = dir / "trace.jsonl", err = dir / "stderr.txt";
    std::ofstream(scriptFile) << script;
    const std::string cmd = "'" + std::string(REZO_EXE_PATH) + "' --headless " + args + " --script '" +
                            scriptFile.string() + "' --trace '" + trace.string() + "' >/dev/null 2>'" +
                            err.string() + "' </dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "rezo " << args;
    std::vector<Frame> frames;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        Frame f;
        f.frame = j["frame"];
        f.time = j["time"];
        f.scene = j["scene"];
        f.enemies = j["enemies"].size();
        for (const auto& e : j["enemies"]) f.kinds.insert(e.value("kind", std::string("?")));
        for (const auto& l : j["log"]) f.log.push_back(l);
        frames.push_back(std::move(f));
    }
    return frames;
}

int FirstFrameLogging(const std::vector<Frame>& frames, const std::string& line, int from = 0) {
    for (int i = from; i < static_cast<int>(frames.size()); ++i) {
        if (frames[static_cast<size_t>(i)].Logged(line)) return i;
    }
    return -1;
}

TEST(FloorRun, TutorialClosesItsFirstRoomOnceBuiltAndTheRKeyBuildsItAgain) {
    const std::vector<Frame> frames =
        RunTraced("--scene Tutorial --seed 1 --seconds 3", R"([{"at": 1.5, "press": "R"}])");
    ASSERT_EQ(frames.size(), 90u);
    for (const Frame& f : frames) EXPECT_EQ(f.scene, "Tutorial") << "frame " << f.frame;

    const int built = FirstFrameLogging(frames, "DUNGEON GENERADO!");
    ASSERT_GE(built, 0) << "the floor assembles";
    // The tutorial spawns robots in its first room only; they sleep until the room closes.
    int spawned = -1;
    for (const std::string& l : frames[static_cast<size_t>(built)].log) {
        if (l.rfind("Number of enemies: ", 0) == 0) spawned = std::stoi(l.substr(19));
    }
    ASSERT_GT(spawned, 0);
    const int closed = FirstFrameLogging(frames, "Entrando al cuarto");
    ASSERT_GT(closed, built) << "the room the player starts in closes only once the floor is built";
    EXPECT_LE(closed, built + 3);
    for (int i = 0; i < closed; ++i)
        EXPECT_EQ(frames[static_cast<size_t>(i)].enemies, 0u) << "frame " << i + 1;
    // The drawn robot, and the turret and shooter the room file stands across the room.
    EXPECT_EQ(frames[static_cast<size_t>(closed)].enemies, static_cast<size_t>(spawned) + 2) << "the enemies wake";
    EXPECT_EQ(frames[static_cast<size_t>(closed)].kinds, (std::set<std::string>{"robot", "turret", "shooter"}));

    // The key goes down in the frame at 1.5 s; the scene is built again at the end of it.
    const int reloaded = FirstFrameLogging(frames, "level loaded: 5", closed);
    ASSERT_GT(reloaded, closed) << "the R key loads the floor again";
    EXPECT_NEAR(frames[static_cast<size_t>(reloaded)].time, 1.5, 0.05);
    EXPECT_EQ(frames[static_cast<size_t>(reloaded) + 1].enemies, 0u) << "a new floor without awake robots";
    EXPECT_GT(FirstFrameLogging(frames, "DUNGEON GENERADO!", reloaded), reloaded) << "and assembles it";
}

}  // namespace
