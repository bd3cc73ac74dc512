/*
 * Turns the argument list into an AppOptions or one line of error text, and builds the text for
 * --help. ParseCommandLine walks the arguments once, passes numeric values to the small parsers at
 * the top, and returns at the first value it refuses. Rules that tie options together are tested
 * after that walk, so they hold whatever order the options were typed in, and FileClash comes
 * last, once the file names are known. The accepted ranges are written in the parsing code and
 * again as words in the help text; nothing links the two, so a changed limit has to be changed in
 * both.
 */
#include "engine/app/command_line.h"

#include "engine/content/content_error.h"
#include "engine/core/log.h"

#include <charconv>
#include <filesystem>
#include <iterator>
#include <utility>
#include <cmath>

namespace rezo {
namespace {

// The whole text has to be the number: "30" passes, while "30s" and the empty string do not. `out`
// may already have been written when the answer is false, so callers must not use it after a
// failure.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            // std::stod reports unreadable text and overflow by throwing, which the catch turns
            // into a plain false. It also reads "nan" and "inf"; the isfinite test refuses those,
            // so the range checks in ParseCommandLine never compare against a NaN, which would
            // slip through tests such as `seconds <= 0`.
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size() && std::isfinite(static_cast<double>(out));
        } catch (...) {
            return false;
        }
    } else {
        // std::from_chars takes no leading space or plus sign, and a minus sign only for signed
        // types, so "-1" is refused for the unsigned seed. A value too large for the type comes
        // back as an error code rather than wrapping round.
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

// A frame time: a decimal number of seconds, or a fraction such as 1/60 (so the default 1/30 can
// be given exactly).
bool ParseFrameTime(const std::string& text, double& out) {
    // The text is split at the first slash. For "1/60" the parts are 1 and 60, giving 0.01666...;
    // for "1/60/2" the second part is "60/2", which ParseNumber refuses because text is left over
    // after the 60.
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return ParseNumber(text, out);
    double over = 0, under = 0;
    // `under <= 0` keeps out division by zero and negative divisors. A negative numerator still
    // passes here, and the range test at --dt is what refuses it.
    if (!ParseNumber(text.substr(0, slash), over) || !ParseNumber(text.substr(slash + 1), under) || under <= 0) {
        return false;
    }
    out = over / under;
    // Two finite numbers can still overflow when divided, as in 1e300/1e-300.
    return std::isfinite(out);
}

// Reads WIDTHxHEIGHT with a lowercase x. Both limits are inclusive: 160x120 and 16384x16384 pass,
// 159x120 does not. `w` and `h` are written before the range is tested, so a refused size can
// leave them changed.
bool ParseSize(const std::string& text, int& w, int& h) {
    // The split is at the first x, so "1280x720x2" leaves "720x2" as the height, and ParseNumber
    // refuses it.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 160 && h >= 120 &&
           w <= 16384 && h <= 16384;
}

}  // namespace

// `game` is spliced in between two raw string literals. The second literal opens with a line
// break, so "Exit status" starts on a new line whether or not `game` ends with one, and an empty
// `game` leaves a blank line between the sections.
std::string HelpText(const std::string& game) {
    return R"(Rezo: a top-down roguelike shooter.

Usage: rezo [options]

With no options Rezo opens a window and starts the game.

Options:
  --headless          run without a window or audio device, as fast as possible, with a
                      fixed frame time (for tests, benchmarks and scripted runs)
  --scene NAME        start in scene NAME (--list-scenes shows the names)
  --seed N            seed every random draw with N (headless default: 0)
  --frames N          stop after N frames
  --seconds S         stop after S seconds (headless default: 10, or until a script's last
                      event plus one second); a headless run counts frames of --dt, paused
                      or not, and stops after the first frame that reaches S
  --dt S              the frame time of a headless run, in seconds from 0.0001 to 1, or a
                      fraction such as 1/60 (default 1/30); the game's clock moves at most
                      1/3 s a frame, so a longer frame is cut to a third of a second
  --script FILE       feed timed input from FILE: a JSON array of events such as
                      {"at": 0.5, "move": [1, 0]}, {"at": 1, "press": "dash"},
                      {"at": 2, "tap": [640, 360]}, {"at": 3, "drag": [[0, 0], [100, 0]]},
                      {"at": 4, "pinch": {"center": [640, 360], "from": 100, "to": 200}},
                      {"at": 5, "pad": "A"} (a controller's button; in a window through a
                      virtual controller), {"at": 6, "click": [640, 360]} (the mouse);
                      "at" counts like --seconds, so a script runs on while the game is paused
  --autoplay          the game's bot plays it (below; headless default: 900 seconds)
  --trace FILE        write one JSON object per frame to FILE: frame, time, scene, run (the
                      run state), player (pos, yaw), enemies, boss, bot, log (the frame's
                      log lines)
  --dump FILE         write the active objects (name, tag, layer, position) at the end to FILE
  --screenshot FILE   write a PNG of the last frame drawn to FILE (a headless run draws it
                      offscreen at the --window size)
  --screenshot-every S  with --screenshot, also write a PNG every S seconds (0.1 or more) of
                      the run, named after FILE with the time: shot.png gives shot-0005.0.png
  --log LEVEL         write log lines from LEVEL up to standard error: debug, info,
                      warning (default), error, off
  --window WxH        the window's size in pixels (default 1280x720)
  --fullscreen        start in fullscreen
  --fps N             draw at most N pictures a second in a window: 30 (default), 60, or 0
                      for no cap; the game itself always moves in steps of 1/30 s, and what
                      is drawn between steps is interpolated, so every cap plays alike
  --render-scale S    draw the 3-D scene at S times the window's width and height, from 0.5
                      to 1 (default: the settings' RENDER SCALE, 100 %), stretched over the
                      window; the interface stays at full size. Lower is faster on a slow GPU
  --config DIR        keep the player's settings and bindings in DIR (default: a window
                      uses $XDG_CONFIG_HOME/rezo, or ~/.config/rezo; a headless run reads
                      and writes none without this option)
  --list-scenes       print the registered scenes with their build index, and exit
  --check             read and check every content file (data/, or REZO_DATA), list each bad
                      one on a line of its own, and exit (1 when any is bad); every run does
                      this check before its first scene and stops at the first bad file
  --records           print the recorded runs (the best and the latest) as a table, and exit;
                      with --json, as JSON
  --records-db FILE   keep the run records in FILE (default: $XDG_DATA_HOME/rezo/runs.db, or
                      ~/.local/share/rezo/runs.db); window runs are recorded, headless runs
                      only when given this option
  --record FILE       write the run's replay to FILE: the seed, the version, the options, and
                      every frame's input and frame time
  --replay FILE       play a replay back, in a window or with --headless; its trace is the
                      recorded run's; a replay from another version or with frames missing is
                      refused
  --help              print this text, and exit

Environment:
  REZO_DATA=FOLDER    read the game's content (data/) from FOLDER instead of the folder the
                      game was built with
)" + game + R"(
Exit status: 0 when the run ends normally, 1 when the game cannot start (no display, bad
content), 2 for bad options or input files, or when --trace, --dump or --screenshot cannot
write its file.
)";
}

namespace {

// The files a run reads and writes must be different files: a trace written over the dump, or
// over the script that drives the run, would lose one of them.
std::string FileClash(const AppOptions& o) {
    // The table holds pointers into `o`, so no path is copied. An option that names a file the run
    // reads or writes needs a row here to take part in the comparison.
    const std::pair<const char*, const std::string*> files[] = {
        {"--script", &o.script},         {"--trace", &o.trace},   {"--dump", &o.dump},
        {"--screenshot", &o.screenshot}, {"--record", &o.record}, {"--replay", &o.replay},
        {"--records-db", &o.recordsDb}};
    // Compares where the paths lead rather than their spelling: for a file that exists, a symbolic
    // link and its target count as the same. weakly_canonical also accepts a path whose last parts
    // do not exist yet, as is usual for an output file. The error_code overloads keep a file
    // system error from throwing, and the plain text is compared instead.
    auto same = [](const std::string& a, const std::string& b) {
        std::error_code ec1, ec2;
        const std::filesystem::path pa = std::filesystem::weakly_canonical(a, ec1);
        const std::filesystem::path pb = std::filesystem::weakly_canonical(b, ec2);
        if (ec1 || ec2) return a == b;
        return pa == pb;
    };
    // Each pair is tested once, because j starts after i.
    for (size_t i = 0; i < std::size(files); ++i) {
        for (size_t j = i + 1; j < std::size(files); ++j) {
            // An option that was not given is an empty string; without this skip, two absent
            // options would count as a clash.
            if (files[i].second->empty() || files[j].second->empty()) continue;
            if (same(*files[i].second, *files[j].second)) {
                return std::string(files[i].first) + " and " + files[j].first + " name the same file \"" + *files[i].second +
                       "\": give each its own";
            }
        }
    }
    return "";
}

}  // namespace

// On failure the result carries the options read so far along with the error, so callers should
// test ok() before using them. When an option is repeated, the later value replaces the earlier
// one.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    AppOptions& o = r.options;
    o.args = args;
    // Returns a copy of the result, which lets each check report and leave in a single statement.
    auto fail = [&](const std::string& message) {
        r.error = OneLine(message);  // an argument may hold a line break
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value. One that starts with "--" is treated as
        // the next option, so "--trace --headless" reports a missing file instead of writing to a
        // file called "--headless". A single dash is let through, so "-5" reaches the number
        // parsers and the range tests.
        auto value = [&](std::string& out) {
            // An empty value ("--trace ''") is no name at all, and is refused like a missing one.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
            // Moving `i` forward here keeps the loop from reading the value again as an option.
            // `a` still refers to the option itself.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--list-scenes") {
            o.listScenes = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--records") {
            o.records = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--records-db") {
            if (!value(o.recordsDb)) return fail("--records-db needs a file");
        } else if (a == "--record") {
            if (!value(o.record)) return fail("--record needs a file");
        } else if (a == "--replay") {
            if (!value(o.replay)) return fail("--replay needs a file");
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name");
        } else if (a == "--seed") {
            // Numbers are read into a local and stored only after they pass, so the optional stays
            // empty unless the option was given and valid.
            uint64_t seed;
            if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a whole number, 0 or more");
            o.seed = seed;
        } else if (a == "--frames") {
            int64_t frames;
            if (!value(v) || !ParseNumber(v, frames) || frames <= 0) {
                return fail("--frames needs a whole number of frames, 1 or more");
            }
            o.frames = frames;
        } else if (a == "--seconds") {
            double seconds;
            if (!value(v) || !ParseNumber(v, seconds) || seconds <= 0) {
                return fail("--seconds needs a number of seconds above 0");
            }
            o.seconds = seconds;
        } else if (a == "--fps") {
            int fps;
            // 0 means no cap and lies outside the 10 to 1000 range, so it needs its own case: 0
            // and 10 pass, 5 does not.
            if (!value(v) || !ParseNumber(v, fps) || (fps != 0 && (fps < 10 || fps > 1000))) {
                return fail("--fps needs a frame-rate cap: 30, 60, any number from 10 to 1000, or 0 for none");
            }
            o.fps = fps;
        } else if (a == "--render-scale") {
            double scale;
            if (!value(v) || !ParseNumber(v, scale) || scale < 0.5 || scale > 1.0) {
                return fail("--render-scale needs a number from 0.5 to 1, like 0.75");
            }
            o.renderScale = static_cast<float>(scale);
        } else if (a == "--dt") {
            // `o.dt` is filled directly and then tested. 1/60 falls inside the range, while 2/1
            // parses as 2 and is refused as above kMaxFrameTime.
            if (!value(v) || !ParseFrameTime(v, o.dt) || o.dt < kMinFrameTime || o.dt > kMaxFrameTime) {
                return fail("--dt needs a frame time in seconds from 0.0001 to 1, like 0.02 or 1/60");
            }
        } else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--trace") {
            if (!value(o.trace)) return fail("--trace needs a file");
        } else if (a == "--dump") {
            if (!value(o.dump)) return fail("--dump needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--screenshot-every") {
            double every;
            // The pictures' names carry tenths of a second: a shorter period would overwrite them.
            if (!value(v) || !ParseNumber(v, every) || every < 0.1 - 1e-9) {
                return fail("--screenshot-every needs a number of seconds, 0.1 or more");
            }
            o.screenshotEvery = every;
        } else if (a == "--log") {
            // The level is parsed here just to refuse a bad name early; what is kept is the text.
            if (!value(o.logLevel) || !Log::ParseLevel(o.logLevel)) {
                return fail("--log needs a level: debug, info, warning, error or off");
            }
        } else if (a == "--window") {
            if (!value(v) || !ParseSize(v, o.width, o.height)) {
                return fail("--window needs a size like 1280x720 (at least 160x120)");
            }
            // The default size is an ordinary width and height, so this flag is what tells a typed
            // 1280x720 from no option at all.
            o.windowGiven = true;
        } else if (a == "--config") {
            if (!value(o.config) || o.config.empty()) return fail("--config needs a folder");
        } else {
            return fail("unknown option \"" + a + "\" (rezo --help lists the options)");
        }
    }
    if (o.json && !o.records) return fail("--json goes with --records");
    // The raw arguments are searched because fields such as `dt` and `width` have defaults and
    // cannot show whether they were typed. A match is certain to be an option and not another
    // option's value, since `value` refuses anything that starts with "--".
    if (!o.replay.empty()) {
        // A replay is started as it was recorded.
        for (const char* given : {"--scene", "--seed", "--script", "--autoplay", "--dt", "--record", "--window"}) {
            for (const std::string& a : args) {
                if (a == given) return fail(std::string(given) + " cannot go with --replay: the replay says how its run was started");
            }
        }
    }
    if (o.screenshotEvery && o.screenshot.empty()) return fail("--screenshot-every needs --screenshot FILE to name the pictures");
    // Needs the complete set of names, so it cannot run inside the loop.
    if (const std::string clash = FileClash(o); !clash.empty()) return fail(clash);
    return r;
}

}  // namespace rezo
