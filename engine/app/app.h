#pragma once
// RunApp: the rezo executable's two modes. Window mode opens the window and runs the frame loop
// at the target frame rate until the player quits; headless mode runs a fixed frame time as
// fast as it can, fed by an optional script, for a bounded number of frames or seconds.

#include "engine/app/trace_writer.h"
#include "engine/content/content_check.h"
#include "engine/core/runtime.h"

#include <functional>
#include <string>
#include <vector>

namespace rezo {

// What the game gives the executable.
struct GameHooks {
    std::string title = "Rezo";
    std::string startScene;
    // The named controls the game reads (ControlNames), declared before anything else runs.
    std::vector<std::string> controlNames;
    // Registers the scenes and anything else the game needs in a new runtime. May throw
    // ContentError for bad content.
    std::function<void(Runtime&)> setup;
    // Checks the game's environment settings before the run; a non-empty answer is the problem,
    // reported like a bad option (exit status 2).
    std::function<std::string()> checkSettings;
    // Reads and validates every content file under a folder (the game's data/), before the
    // first scene and for --check: one line per bad file.
    std::function<ContentReport(const std::string& root)> checkContent;
    // Adds the game's sections to a trace.
    std::function<void(TraceWriter&)> addTraceSections;
    // Starts the bot that plays the game (--autoplay) in a new runtime, after setup.
    std::function<void(Runtime&)> startAutoplay;
    // The game's part of --help: lines in the options' layout, after the environment settings.
    std::string help;
    // The game's version: a replay plays only in the version that recorded it.
    std::string version;
    // Prints the run records kept in `database` (empty: the default place) as a table or JSON
    // (--records); returns the exit status.
    std::function<int(const std::string& database, bool json)> printRecords;
    // Starts recording the runs played into `database` (empty: the default place), after setup.
    std::function<void(Runtime&, const std::string& database)> openRecords;
    // Whether Escape closes the window (until the game has a pause menu of its own).
    bool escapeQuits = true;
};

// Returns the process exit status; writes problems as one line on standard error.
int RunApp(const std::vector<std::string>& args, const GameHooks& game);

}  // namespace rezo
