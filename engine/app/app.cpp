#include "engine/app/app.h"

#include "engine/app/command_line.h"
#include "engine/app/debug_view_key.h"
#include "engine/app/input_script.h"
#include "engine/app/replay_recorder.h"
#include "engine/audio/audio_engine.h"
#include "engine/content/asset_library.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/core/pose_interpolation.h"
#include "engine/core/time.h"
#include "engine/input/controls.h"
#include "engine/math/random.h"
#include "engine/input/control_system.h"
#include "engine/platform/screen.h"
#include "engine/platform/output_file.h"
#include "engine/platform/application.h"
#include "engine/app/window.h"
#include "engine/platform/config_folder.h"
#include "engine/platform/display.h"
#include "engine/render/render_scale.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_capture.h"

#include <chrono>
#include <csignal>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <cstdio>
#include <memory>

namespace rezo {
namespace {

constexpr double kHeadlessDefaultSeconds = 10.0;
// A window catches up at most this much real time at once, in at most so many steps (one
// longer step when it is further behind).
constexpr double kMostBehind = 1.0 / 3.0;
constexpr int kMostStepsPerPicture = 4;
// Fifteen game minutes: long enough for the bot to play into the second floor.
constexpr double kAutoplayDefaultSeconds = 900.0;

// The picture --screenshot-every writes at `seconds` into the run: FILE's name with the time
// before its extension ("shot.png" at 5 s: "shot-0005.0.png").
std::string TimedShotPath(const std::string& path, double seconds) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "-%06.1f", seconds);
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return hasExtension ? path.substr(0, dot) + stamp + path.substr(dot) : path + stamp;
}

// The frames of `frameTime` a headless run of `seconds` takes: the first frame that reaches the
// time ends it (a hair's tolerance, so 3 s at 1/30 is 90 frames, not 91).
int64_t FramesFor(double seconds, double frameTime) {
    const double frames = seconds / frameTime;
    if (frames >= 9e18) return std::numeric_limits<int64_t>::max();
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(frames - 1e-6)));
}

// SIGTERM or SIGINT asked the run to stop: it ends after the frame under way, so its trace, dump
// and screenshot are written whole.
volatile std::sig_atomic_t gStopSignal = 0;
extern "C" void OnStopSignal(int signal) { gStopSignal = signal; }

// Catches the two stop signals for the length of a run, and gives back whatever was there before
// (a test that runs the app in-process keeps its own handlers).
class StopSignals {
public:
    StopSignals() {
        gStopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &previousTerm_);
        sigaction(SIGINT, &action, &previousInt_);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &previousTerm_, nullptr);
        sigaction(SIGINT, &previousInt_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    static int received() { return gStopSignal; }

private:
    struct sigaction previousTerm_ {}, previousInt_ {};
};

int Problem(const std::string& message, int status) {
    std::fprintf(stderr, "rezo: %s\n", message.c_str());
    return status;
}

std::string SceneList(const SceneManager& scenes) {
    std::string list;
    for (const std::string& name : scenes.RegisteredNames()) {
        if (!list.empty()) list += ", ";
        list += "\"" + name + "\"";
    }
    return list;
}

}  // namespace

int RunApp(const std::vector<std::string>& args, const GameHooks& game) {
    const CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.ok()) return Problem(parsed.error, 2);
    AppOptions o = parsed.options;
    if (o.help) {
        std::fputs(HelpText(game.help).c_str(), stdout);
        return 0;
    }
    if (o.records) {
        if (!game.printRecords) return Problem("--records: this game keeps no records", 2);
        return game.printRecords(o.recordsDb, o.json);
    }
    // A replay starts its run as the recorded one was started.
    std::unique_ptr<ReplayPlayer> replay;
    if (!o.replay.empty()) {
        ReplayFile file;
        std::string error;
        if (!ReplayFile::Read(o.replay, game.version, file, error)) return Problem(error, 2);
        o.scene = file.header.scene;
        o.seed = file.header.seed;
        o.autoplay = file.header.autoplay;
        o.width = file.header.width;
        o.height = file.header.height;
        if (file.header.lab.empty()) {
            unsetenv("REZO_LAB");
        } else {
            setenv("REZO_LAB", file.header.lab.c_str(), 1);
        }
        replay = std::make_unique<ReplayPlayer>(std::move(file));
    }
    Log::SetStderrLevel(*Log::ParseLevel(o.logLevel));
    // Kept lines are read by the trace only: without one, a line goes to standard error (at its
    // level) or nowhere. Whoever ran us in-process (a test) gets its setting back.
    struct KeepingRestorer {
        bool was = Log::keeping();
        ~KeepingRestorer() { Log::SetKeeping(was); }
    } keepingRestorer;
    Log::SetKeeping(!o.trace.empty());
    // Warnings repeated during the run are written once, and their counts on every way out.
    struct RepeatCountWriter {
        ~RepeatCountWriter() { Log::WriteRepeatCounts(); }
    } repeatCountWriter;

    if (!game.controlNames.empty()) ControlNames::Declare(game.controlNames);
    if (game.checkSettings) {
        if (const std::string problem = game.checkSettings(); !problem.empty()) return Problem(problem, 2);
    }

    std::vector<ScriptEvent> scriptEvents;
    if (!o.script.empty()) {
        try {
            scriptEvents = InputScript::Load(o.script);
        } catch (const ScriptError& e) {
            return Problem(e.what(), 2);
        }
    }

    // Output files are checked before the run, so a run never ends without its results (the
    // trace is opened once the game is set up, so that its first frame's log starts there).
    for (const std::string* path : {&o.dump, &o.screenshot}) {
        if (path->empty()) continue;
        OutputFile probe;
        if (!probe.Open(*path) || !probe.Close()) return Problem(probe.error(), 2);
    }

    // The player's own files: --config DIR; a window's player otherwise keeps them in the usual
    // folder; a headless run without --config neither reads nor writes any.
    if (!o.config.empty()) {
        ConfigFolder::Set(o.config);
    } else {
        ConfigFolder::Set(o.headless ? std::nullopt : ConfigFolder::UserFolder());
    }
    // What the command line says of the window, until the game's settings say otherwise.
    DisplayMode display = Display::mode();
    display.width = o.width;
    display.height = o.height;
    display.fullscreen = o.fullscreen;
    Display::Set(display);

    Runtime runtime;
    // --list-scenes and --check report and exit: no window, drawing or script.
    const bool reportOnly = o.listScenes || o.check;
    // The sound device (opened for windows) closes on every way out.
    struct AudioDeviceCloser {
        ~AudioDeviceCloser() { AudioEngine::Get().CloseDevice(); }
    } audioDeviceCloser;
    // The window comes first: it clears each frame before anything draws, and presents last.
    std::unique_ptr<Window> window;
    if (!o.headless && !reportOnly) {
        std::string error;
        window = OpenWindow({game.title, o.width, o.height, o.fullscreen, true}, error);
        if (!window) return Problem(error, 1);
        runtime.AddSystem(window.get());
        // Without a sound device the game goes on silently.
        AudioEngine::Get().OpenDevice();
    }
    // A headless screenshot draws into an offscreen context of the window's size.
    std::unique_ptr<Window> offscreen;
    if (o.headless && !o.screenshot.empty() && !reportOnly) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        offscreen = OpenWindow({game.title, o.width, o.height, false}, error);
        if (!offscreen) return Problem("cannot draw offscreen for --screenshot: " + error, 1);
        Screen::SetSize(o.width, o.height);
        runtime.AddSystem(offscreen.get());
    } else if (o.headless) {
        Screen::SetSize(o.width, o.height);
    }
    // The 3-D scene draws after the window's clear. Headless runs without a screenshot skip
    // drawing: nothing would see it, and drawing changes nothing the game reads. The interface's
    // system is added after this one.
    std::unique_ptr<SceneRenderer> renderer;
    if (!reportOnly && (window || offscreen)) {
        renderer = std::make_unique<SceneRenderer>(MakeGlRenderDevice());
        runtime.AddSystem(renderer.get());
    }
    // The script feeds its input before the game's systems read the devices (the controls turn
    // its keys into presses: "M" opens the map as the key does in a window).
    double scriptEnd = 0;
    for (const ScriptEvent& e : scriptEvents) scriptEnd = std::max(scriptEnd, e.at + e.duration);
    std::unique_ptr<InputScript> script;
    if (!o.script.empty() && !reportOnly) {
        // Headless, the script's clock counts frames of --dt, as the run's end does.
        script = std::make_unique<InputScript>(std::move(scriptEvents), o.headless ? o.dt : 0.0);
        runtime.AddSystem(script.get());
    }
    // The run's seed: given, or the clock's in a window.
    const uint64_t seed = o.seed.value_or(
        o.headless ? 0 : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Window runs always keep their replay (the game can save it); --record writes it out.
    std::unique_ptr<ReplayRecorder> recorder;
    if (!o.listScenes && !replay && (window || !o.record.empty())) {
        ReplayHeader header;
        header.version = game.version;
        header.seed = seed;
        header.scene = o.scene.empty() ? game.startScene : o.scene;
        header.autoplay = o.autoplay;
        header.headless = o.headless;
        header.width = window ? Screen::width() : o.width;
        header.height = window ? Screen::height() : o.height;
        if (const char* lab = std::getenv("REZO_LAB")) header.lab = lab;
        header.options = o.args;
        recorder = std::make_unique<ReplayRecorder>(std::move(header));
        if (!o.record.empty()) {
            std::string error;
            if (!recorder->StreamTo(o.record, error)) return Problem(error, 2);
        }
        runtime.AddSystem(recorder.get());
    }
    if (replay) runtime.AddSystem(replay.get());
    DebugViewKey debugViewKey;
    runtime.AddSystem(&debugViewKey);
    try {
        if (game.setup) game.setup(runtime);
    } catch (const ContentError& e) {
        return Problem(e.what(), 1);
    } catch (const std::exception& e) {
        return Problem(std::string("cannot start: ") + e.what(), 1);
    }
    // Every content file is read and checked before the first scene, so a run that starts never
    // meets bad content later; --check does only that, and lists every bad file.
    if (game.checkContent && !o.listScenes) {
        const std::string root = DataDirectory();
        ContentReport report;
        try {
            report = game.checkContent(root);
        } catch (const std::exception& e) {
            report.problems.push_back(OneLine(root + ": cannot be checked: " + e.what()));
        }
        if (o.check) {
            for (const std::string& problem : report.problems) std::fprintf(stderr, "rezo: %s\n", problem.c_str());
            std::printf("%d content files under %s: %s\n", report.files, root.c_str(),
                        report.problems.empty() ? "all sound"
                                                : (std::to_string(report.problems.size()) + " bad").c_str());
            return report.problems.empty() ? 0 : 1;
        }
        if (!report.problems.empty()) return Problem(report.problems.front(), 1);
    }
    // Options given on the command line win over the player's settings for this launch.
    if (o.windowGiven || o.fullscreen) {
        DisplayMode given = Display::mode();
        if (o.windowGiven) {
            given.width = o.width;
            given.height = o.height;
        }
        if (o.fullscreen) given.fullscreen = true;
        Display::Set(given);
    }
    if (ControlSystem* controls = ControlSystem::Find()) {
        if (recorder) recorder->Attach(*controls);
        if (replay) replay->Attach(*controls);
    }
    // Runs are recorded in a window, and headless only into a database named for it; a replay
    // is no new run.
    if (!o.listScenes && !replay && (window || !o.recordsDb.empty()) && game.openRecords) {
        game.openRecords(runtime, o.recordsDb);
    }
    if (o.autoplay && !o.listScenes) {
        if (!game.startAutoplay) return Problem("--autoplay: this game has no bot", 2);
        game.startAutoplay(runtime);
    }
    SceneManager& scenes = runtime.scenes();
    if (o.listScenes) {
        for (const std::string& name : scenes.RegisteredNames()) {
            std::printf("%d\t%s\n", scenes.FindRegistration(name)->buildIndex, name.c_str());
        }
        return 0;
    }
    const std::string sceneName = o.scene.empty() ? game.startScene : o.scene;
    if (!scenes.IsRegistered(sceneName)) {
        return Problem("unknown scene \"" + sceneName + "\"; the scenes are: " + SceneList(scenes), 2);
    }

    Random::InitState(seed);

    std::unique_ptr<TraceWriter> trace;
    if (!o.trace.empty()) {
        try {
            trace = std::make_unique<TraceWriter>(o.trace);
        } catch (const std::exception& e) {
            return Problem(e.what(), 2);
        }
        if (game.addTraceSections) game.addTraceSections(*trace);
    }


    try {
        scenes.LoadSceneImmediately(sceneName);
    } catch (const ContentError& e) {
        return Problem(e.what(), 1);
    } catch (const std::exception& e) {
        return Problem(std::string("cannot start \"" + sceneName + "\": ") + e.what(), 1);
    }

    // Headless runs always end, and count frames of --dt whether or not the game is paused; a
    // window runs until closed unless bounded, by its real time.
    std::optional<int64_t> frameLimit = o.frames;
    std::optional<double> secondsLimit;
    if (replay) {
        // A replay ends with its last frame.
        frameLimit = std::min(frameLimit.value_or(std::numeric_limits<int64_t>::max()), replay->frameCount());
    } else if (o.headless) {
        std::optional<double> seconds = o.seconds;
        if (!o.frames && !o.seconds) {
            seconds = script ? scriptEnd + 1.0 : o.autoplay ? kAutoplayDefaultSeconds : kHeadlessDefaultSeconds;
        }
        if (seconds) frameLimit = std::min(frameLimit.value_or(std::numeric_limits<int64_t>::max()), FramesFor(*seconds, o.dt));
    } else {
        secondsLimit = o.seconds;
    }
    auto done = [&] {
        if (frameLimit && Time::frameCount() >= *frameLimit) return true;
        if (secondsLimit && Time::unscaledTimeAsDouble() + 1e-9 >= *secondsLimit) return true;
        return false;
    };

    // Added last, so the kept frame holds everything drawn.
    std::unique_ptr<ScreenCapture> capture;
    if (!o.screenshot.empty() && renderer && renderer->device().drawsPixels()) {
        capture = std::make_unique<ScreenCapture>(renderer->device());
        runtime.AddSystem(capture.get());
    }

    double nextShot = o.screenshotEvery.value_or(0);
    StopSignals stopSignals;
    // A headless run steps --dt and draws in the step. A window steps the game at its own frame
    // rate, as many steps as the real time holds, and draws at the frame-rate cap, what moved
    // interpolated between the last two steps: so every cap plays the same game.
    PoseInterpolation poses;
    double behind = 0;  // real seconds not yet stepped
    if (o.fps) Time::SetFrameRateCap(*o.fps);
    if (o.renderScale) RenderScale::Set(*o.renderScale);
    if (window) runtime.SetDrawsInStep(false);
    try {
        if (window) window->ElapsedSeconds();
        Application::ClearQuit();
        bool first = true;
        while (!done()) {
            if (capture) {
                // Systems made during play (the interface's, with its first canvas) draw before it.
                runtime.RemoveSystem(capture.get());
                runtime.AddSystem(capture.get());
            }
            double step = o.dt;
            int steps = 1;
            if (window) {
                step = 1.0 / std::max(Time::targetFrameRate(), 1);
                // The first picture comes after a first step; a stall (a floor being built) is
                // not made up all at once.
                behind = first ? step : behind + std::min(window->ElapsedSeconds(), kMostBehind);
                first = false;
                steps = static_cast<int>((behind + 1e-9) / step);
                if (steps <= kMostStepsPerPicture) {
                    behind -= steps * step;
                } else {
                    // A machine too slow for the steps: one longer step keeps the game on real
                    // time, as a slow frame always has.
                    step = behind;
                    steps = 1;
                    behind = 0;
                }
            }
            bool stop = false;
            for (int i = 0; i < steps && !stop; ++i) {
                // A replay's steps take the recorded frame times.
                const double dt = replay ? replay->NextFrameTime() : step;
                if (recorder) recorder->BeginFrame(dt);
                runtime.Step(static_cast<float>(dt));
                if (recorder) recorder->EndFrame();
                if (replay) replay->EndFrame();
                if (window) poses.Record(runtime.scenes());
                if (trace && !trace->WriteFrame()) return Problem(trace->error(), 2);
                stop = done() || Application::quitRequested() ||
                       (window && (window->quitRequested() ||
                                   (game.escapeQuits && InputState::Get().GetKeyDown(Key::Escape))));
            }
            if (window) {
                poses.Apply(static_cast<float>(behind / step));
                runtime.DrawFrame();
                poses.Restore();
            }
            if (capture && o.screenshotEvery && capture->hasFrame()) {
                const double now = o.headless ? static_cast<double>(Time::frameCount()) * o.dt : Time::unscaledTimeAsDouble();
                if (now + 1e-9 >= nextShot) {
                    std::string error;
                    if (!capture->WritePng(TimedShotPath(o.screenshot, nextShot), error)) return Problem(error, 2);
                    while (nextShot <= now + 1e-9) nextShot += *o.screenshotEvery;
                }
            }
            if (const int signal = StopSignals::received()) {
                std::fprintf(stderr, "rezo: stopped by %s after frame %lld; the run's files are written whole\n",
                             signal == SIGTERM ? "SIGTERM" : "SIGINT", static_cast<long long>(Time::frameCount()));
                break;
            }
            if (stop) break;
            if (window) window->PaceFrame(Time::frameRateCap());
        }
    } catch (const ContentError& e) {
        return Problem(e.what(), 1);
    } catch (const std::exception& e) {
        // A fault of the game's own: say what it was in one line rather than abort.
        return Problem(std::string("stopped by an internal error: ") + e.what(), 1);
    }

    if (trace && !trace->Close()) return Problem(trace->error(), 2);
    if (recorder) {
        std::string error;
        if (!recorder->Finish(error)) return Problem(error, 2);
        runtime.RemoveSystem(recorder.get());
    }
    if (replay) runtime.RemoveSystem(replay.get());
    if (!o.dump.empty()) {
        std::string error;
        if (!OutputFile::WriteAll(o.dump, DumpObjects().dump(2) + "\n", error)) return Problem(error, 2);
    }
    if (capture) {
        runtime.RemoveSystem(capture.get());
        std::string error;
        if (!capture->WritePng(o.screenshot, error)) return Problem(error, 2);
    }
    if (renderer) runtime.RemoveSystem(renderer.get());
    if (offscreen) runtime.RemoveSystem(offscreen.get());
    if (window) runtime.RemoveSystem(window.get());
    if (script) runtime.RemoveSystem(script.get());
    return 0;
}

}  // namespace rezo
