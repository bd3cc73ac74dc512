#pragma once
// The options of the rezo executable, and their parsing. Bad options give one clear line and
// exit status 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rezo {

// The frame times a headless run accepts: shorter ones round to nothing in the game's float
// clock, longer ones are no frame rate at all.
constexpr double kMinFrameTime = 1e-4;
constexpr double kMaxFrameTime = 1.0;

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool listScenes = false;
    bool check = false;  // validate every content file, report, and exit
    bool autoplay = false;
    std::string scene;  // empty: the game's start scene
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 30.0;
    std::string script;
    std::string trace;
    std::string dump;
    std::string screenshot;
    std::optional<double> screenshotEvery;  // also write FILE-<seconds>.png every so many seconds
    std::string logLevel = "warning";
    int width = 1280;
    int height = 720;
    bool windowGiven = false;  // --window was given: it wins over the player's settings
    bool fullscreen = false;
    std::optional<int> fps;  // the window's frame-rate cap; 0: none
    std::optional<float> renderScale;  // the 3-D scene's share of the screen's size, 0.5..1
    std::string config;  // --config DIR: the folder of the player's settings and bindings
    bool records = false;      // print the run records and exit
    bool json = false;         // ... as JSON
    std::string recordsDb;     // where the run records are kept (empty: the default place)
    std::string record;        // write the run's replay to this file
    std::string replay;        // play this replay file back
    std::vector<std::string> args;  // the command line as given
};

struct CommandLineResult {
    AppOptions options;
    std::string error;  // non-empty: the one-line problem
    bool ok() const { return error.empty(); }
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
// The text of --help; `game` is the game's own part (its bot, floors, labs...), put before the
// exit status.
std::string HelpText(const std::string& game = "");

}  // namespace rezo
