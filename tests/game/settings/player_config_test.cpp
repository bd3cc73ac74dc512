// The player's files: settings and bindings read back as written; a file the game cannot use
// (damaged, cut short, unreadable, from a later version, out of range) gives one warning and the
// defaults and is kept beside as FILE.bad; a write that fails keeps the old file whole.
#include "game/settings/player_config.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/render_scale.h"
#include "tests/support/player_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace rezo::testing {
namespace {

// The warnings written, and whether one of them holds `text`.
size_t Warnings() {
    size_t n = 0;
    // rfind from position 0 matches only at the start of the text, and each match adds 1. The bad
    // bindings case is counted here too, so its warning needs the same "settings: " prefix.
    for (const LogLine& l : Log::Lines()) n += l.level == LogLevel::Warning && l.text.rfind("settings: ", 0) == 0;
    return n;
}
// Looks through lines of every level, not only warnings.
bool Said(const std::string& text) {
    for (const LogLine& l : Log::Lines()) {
        if (l.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// Volumes and render scale are whole percents: 40 is applied as 0.4 and 70 as 0.7. Keep each value
// within its accepted range, or the reloads below would give the defaults instead.
PlayerSettings Changed() {
    PlayerSettings s;
    s.masterVolume = 40;
    s.musicVolume = 0;
    s.screenShake = 0;
    s.cameraView = CameraView::Low;
    s.windowWidth = 1600;
    s.windowHeight = 900;
    s.frameRateCap = 60;
    s.vsync = true;
    s.renderScale = 70;
    s.spanish = true;
    s.aimAssist = false;
    return s;
}

TEST(PlayerConfig, SettingsAndBindingsComeBackAsWrittenAndApply) {
    PlayerFolder folder;
    EXPECT_EQ(PlayerConfig::Get().settings(), PlayerSettings()) << "no files yet: the defaults";
    ASSERT_TRUE(PlayerConfig::Get().Change(Changed()));
    ControlBindings b = ControlBindings::Default();
    for (ControlBinding& c : b.controls) {
        if (c.name == "dash") c.keys = {Key::K};
    }
    ASSERT_TRUE(PlayerConfig::Get().ChangeBindings(b));
    EXPECT_NE(folder.Read("settings.json").find("\"master\": 40"), std::string::npos) << "readable";

    // Change already holds the new values in memory, so only a reload shows that they came from
    // the files.
    PlayerConfig::Reload();
    EXPECT_EQ(PlayerConfig::Get().settings(), Changed());
    EXPECT_EQ(PlayerConfig::Get().bindings().FindControl("dash")->keys, std::vector<Key>{Key::K});
    EXPECT_EQ(PlayerConfig::Get().bindings().FindControl("melee")->keys, std::vector<Key>{Key::Space});
    PlayerConfig::Get().Apply();
    EXPECT_FLOAT_EQ(GroupAudioMixer::Volume("Master"), 0.4f);
    EXPECT_FLOAT_EQ(GroupAudioMixer::Volume("Music"), 0.0f);
    EXPECT_EQ(Display::mode().width, 1600);
    EXPECT_EQ(Time::frameRateCap(), 60);
    EXPECT_FLOAT_EQ(RenderScale::Get(), 0.7f);
    // The render scale is static and outlives the test, so it is put back to its maximum.
    RenderScale::Set(RenderScale::kMaximum);
    EXPECT_EQ(DialogConfig::CurrentLanguage(), Language::español);
}

TEST(PlayerConfig, AFileOfTheBindingsHoldingOnlySomeControlsKeepsTheShippedRest) {
    PlayerFolder folder;
    // The file names only "view" and has no version. Its keys replace those of that control, while
    // "dash" keeps its two shipped keys and the "move" stick stays.
    folder.Write("bindings.json", R"({"controls": {"view": {"keys": ["V"]}}})");
    PlayerConfig::Reload();
    EXPECT_EQ(PlayerConfig::Get().bindings().FindControl("view")->keys, std::vector<Key>{Key::V});
    EXPECT_EQ(PlayerConfig::Get().bindings().FindControl("dash")->keys.size(), 2u);
    EXPECT_NE(PlayerConfig::Get().bindings().FindStick("move"), nullptr);
}

struct BadFile {
    const char* name;
    const char* file;
    std::string text;  // empty with `folder`: a folder stands where the file should be
    bool folder = false;
};

class PlayerConfigBadFile : public ::testing::TestWithParam<BadFile> {};

// One body serves both files: the file that is not under test does not exist, so settings and
// bindings must both be at their defaults whichever one is bad.
TEST_P(PlayerConfigBadFile, GivesOneWarningTheDefaultsAndIsKeptBeside) {
    const BadFile& bad = GetParam();
    PlayerFolder folder;
    if (bad.folder) {
        std::filesystem::create_directory(folder.Path(bad.file));
    } else {
        folder.Write(bad.file, bad.text);
    }
    // Cleared just before the reload, so that the single warning counted below belongs to this
    // load.
    Log::Clear();
    PlayerConfig::Reload();
    EXPECT_EQ(PlayerConfig::Get().settings(), PlayerSettings());
    EXPECT_EQ(PlayerConfig::Get().bindings().ToJson(), ControlBindings::Default().ToJson());
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_TRUE(Said(std::string(bad.file) + ".bad")) << "the warning says where it is kept";
    EXPECT_TRUE(folder.Exists(std::string(bad.file) + ".bad"));
    EXPECT_FALSE(folder.Exists(bad.file));
    if (!bad.folder) {
        EXPECT_EQ(folder.Read(std::string(bad.file) + ".bad"), bad.text) << "kept as it was";
    }
    // The next change writes a new file and leaves the kept one alone.
    ASSERT_TRUE(PlayerConfig::Get().Change(Changed()));
    // Both files are written, so whichever one was bad gets its new version.
    ASSERT_TRUE(PlayerConfig::Get().ChangeBindings(ControlBindings::Default()));
    if (!bad.folder) {
        EXPECT_EQ(folder.Read(std::string(bad.file) + ".bad"), bad.text);
    }
}

// A good file's text, cut to its first half.
std::string HalfAFile() {
    PlayerSettings s;
    s.masterVolume = 30;
    const std::string text = s.ToJson();
    // The cut loses the closing brace of the JSON object, so the text cannot parse, whatever
    // fields ToJson writes.
    return text.substr(0, text.size() / 2);
}

// The cases fail at different stages: some do not parse, one cannot be read at all, and the rest
// are valid JSON with a refused version, value, field or key name. The lambda turns each name into
// a test name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    PlayerFiles, PlayerConfigBadFile,
    ::testing::Values(BadFile{"Corrupt", "settings.json", "{\"version\": 1, \"sound\": {\"master\": 5"},
                      BadFile{"Truncated", "settings.json", HalfAFile()},
                      BadFile{"Empty", "settings.json", ""},
                      BadFile{"Unreadable", "settings.json", "", true},
                      BadFile{"LaterVersion", "settings.json", "{\"version\": 2, \"sound\": {\"master\": 10}}"},
                      BadFile{"OutOfRange", "settings.json", "{\"version\": 1, \"sound\": {\"master\": 150}}"},
                      BadFile{"RenderScaleBelowHalf", "settings.json", "{\"version\": 1, \"display\": {\"renderScale\": 40}}"},
                      BadFile{"UnknownField", "settings.json", "{\"version\": 1, \"brightness\": 3}"},
                      BadFile{"BindingsCorrupt", "bindings.json", "{\"controls\": {\"dash\": {\"keys\": [\"Shft\"]}}}"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(PlayerConfig, AWriteThatFailsKeepsTheOldFileWholeAndTheChangeForThisLaunch) {
    PlayerFolder folder;
    ASSERT_TRUE(PlayerConfig::Get().Change(Changed()));
    const std::string before = folder.Read("settings.json");
    PlayerSettings next = Changed();
    next.masterVolume = 70;
    // A full disk: no byte more fits.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that Change can report.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = old;
    // Only the soft limit drops to 0. The hard limit stays, so the old soft limit can be set again
    // without privileges.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    Log::Clear();
    const bool kept = PlayerConfig::Get().Change(next);
    // The limit covers the whole process, so it is lifted before the checks, whose own output may
    // go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(kept);
    EXPECT_EQ(Warnings(), 1u);
    // Truncating the old file in place would still succeed under the limit and leave it empty, so
    // this also shows that the old text is not touched before the new one is written.
    EXPECT_EQ(folder.Read("settings.json"), before);
    // The failed change stays in memory at 70 until the reload brings back the 40 on disk.
    EXPECT_EQ(PlayerConfig::Get().settings().masterVolume, 70);
    PlayerConfig::Reload();
    EXPECT_EQ(PlayerConfig::Get().settings(), Changed());
}

TEST(PlayerConfig, WithoutAFolderNothingIsReadOrWritten) {
    ConfigFolder::Set(std::nullopt);
    PlayerConfig::Reload();
    // With no folder there is nothing to write, which counts as success; the change lives in
    // memory until the next reload.
    EXPECT_TRUE(PlayerConfig::Get().Change(Changed()));
    EXPECT_FALSE(ConfigFolder::File("settings.json"));
    PlayerConfig::Reload();
    EXPECT_EQ(PlayerConfig::Get().settings(), PlayerSettings());
    PlayerConfig::Get().Apply();
    // The language setting is static, so it is cleared for the tests that follow.
    DialogConfig::languageSetting.reset();
}

TEST(ConfigFolder, TheUserFolderFollowsXdgThenHome) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Copied now, because the setenv calls below may invalidate the pointer; afterwards xdg only
    // tells whether the variable was set.
    const std::string savedXdg = xdg ? xdg : "";
    setenv("XDG_CONFIG_HOME", "/x/conf", 1);
    EXPECT_EQ(ConfigFolder::UserFolder(), "/x/conf/rezo");
    // A relative XDG_CONFIG_HOME is passed over, and the folder falls back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    // Gives HOME a value if it has none, so the string built from it below never starts from null.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(ConfigFolder::UserFolder(), std::string(std::getenv("HOME")) + "/.config/rezo");
    if (xdg) {
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace rezo::testing
