// The player's files as the executable keeps them: a headless run without --config leaves the
// player's folder alone; with --config a change made on the SETTINGS page by the mouse is written
// there; a file from a later version gives one warning line, the defaults, and is kept beside.
#include "tests/support/rezo_process.h"

#include <gtest/gtest.h>

namespace rezo::testing {
namespace {

namespace fs = std::filesystem;

// Leaves the first screen, opens SETTINGS with the mouse and lowers the master volume twice.
const char* kLowerTheVolume = R"([{"at": 0.5, "press": "Space"}, {"at": 1.5, "click": [1127, 567]},
    {"at": 2.0, "click": [793, 553]}, {"at": 2.3, "click": [793, 553]}, {"at": 2.6, "press": "Escape"}])";

TEST(PlayerConfigRun, OnlyTheGivenFolderIsWrittenAndALaterFileIsSetAside) {
    const fs::path dir = ProcessTempDir() / "config_run";
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    const fs::path script = WriteTempFile("lower_volume.json", kLowerTheVolume);
    const std::string env = "HOME='" + (dir / "home").string() + "' XDG_CONFIG_HOME='" + (dir / "xdg").string() + "'";

    RezoRun plain = RunRezo("--headless --seconds 3.5 --script '" + script.string() + "'", env);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_FALSE(fs::exists(dir / "xdg")) << "a headless run keeps nothing of the player's";
    EXPECT_FALSE(fs::exists(dir / "home/.config"));

    const fs::path config = dir / "given";
    RezoRun given = RunRezo("--headless --seconds 3.5 --config '" + config.string() + "' --script '" + script.string() + "'", env);
    ASSERT_EQ(given.status, 0) << given.err;
    const std::string written = ReadWholeFile(config / "settings.json");
    EXPECT_NE(written.find("\"master\": 80"), std::string::npos) << written;

    std::ofstream(config / "settings.json") << R"({"version": 7, "sound": {"master": 3}})";
    RezoRun later = RunRezo("--headless --frames 3 --config '" + config.string() + "'", env);
    EXPECT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(LineCount(later.err), 1) << later.err;
    EXPECT_NE(later.err.find("from a later version"), std::string::npos) << later.err;
    EXPECT_EQ(ReadWholeFile(config / "settings.json.bad"), R"({"version": 7, "sound": {"master": 3}})");
    EXPECT_FALSE(fs::exists(config / "settings.json"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rezo::testing
