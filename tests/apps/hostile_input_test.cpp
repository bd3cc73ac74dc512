// Hostile input to the rezo executable: broken scripts and content, impossible frame times and
// files that cannot be written each end the run with one line and the right exit status (1 for
// content, 2 for options and input files), never a crash or a hang. Content cases run on a copy
// of data/ named by REZO_DATA, which every reader honours.
#include "tests/support/rezo_process.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using rezo::testing::LineCount;
using rezo::testing::ProcessTempDir;
using rezo::testing::ReadWholeFile;
using rezo::testing::RezoRun;
using rezo::testing::RunRezo;

// Swaps the first match and leaves later ones alone, so a case must quote enough text to land on
// the entry it means. The text is matched byte for byte, line breaks and indentation included:
// laying a content file out differently breaks the cases that quote it.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadWholeFile(file);
    const size_t at = text.find(from);
    // A fatal check returns from this helper alone; the case goes on with the file unchanged.
    // Without the check, text that no longer matches would show up as a puzzling exit status
    // instead of naming the missing words.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    text.replace(at, from.size(), to);
    // The temporary stream truncates the file and closes it at the end of the statement, so the
    // new text is on disk before the executable starts.
    std::ofstream(file) << text;
}

// Replaces the whole file, or creates it; the folder must already be there, since a stream does
// not make one and a failed open is not reported here.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// What a case runs: the options, and the environment.
struct Launch {
    // Paths and names that may hold a space stand in single quotes, to stay one argument.
    std::string args;
    // NAME=value settings for this run; empty when the case needs none.
    std::string env;
};

// One row of the table below. The row holds a function rather than finished options, so files are
// changed when the case itself runs, not when the table is built.
struct Hostile {
    // Serves as the case's folder name and as its test name, so it must be unique and made of
    // letters, digits and underscores.
    const char* label;
    // Prepares the case in its own folder and says what to run.
    std::function<Launch(const fs::path& dir)> prepare;
    int status;
    // The line's first words after "rezo: "; "{dir}" stands for the case's folder.
    std::string first;
};

// A content case: the tutorial floor (modules, bullets, camera views, bindings, layers) on a
// changed copy of data/ at {dir}.
Launch WithData(const fs::path& dir, const std::function<void(const fs::path&)>& change) {
    // The copy does not overwrite: a file left by an earlier run would make it throw. Clearing the
    // folder first also guarantees that the one change made below is the only difference from
    // data/.
    fs::remove_all(dir);
    fs::copy(REZO_DATA_DIR, dir, fs::copy_options::recursive);
    change(dir);
    // Three frames keep the run short if the change goes unnoticed; it then ends with status 0 and
    // the case fails on that.
    return {"--headless --scene Tutorial --frames 3", "REZO_DATA='" + dir.string() + "'"};
}

// Gives no length: a script that is wrongly accepted plays the default 300 frames and ends, so the
// case fails instead of hanging.
Launch WithScript(const fs::path& dir, const std::string& script) {
    fs::create_directories(dir);
    Write(dir / "s.json", script);
    return {"--headless --scene Boot --script '" + (dir / "s.json").string() + "'", ""};
}

// GoogleTest finds this by the argument's namespace, so it must stay beside Hostile; without it a
// failing case would be printed as raw bytes.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.label; }

class HostileInput : public ::testing::TestWithParam<Hostile> {};

// Prepares the folder, runs the executable, then checks status, line count and wording. For
// MissingCameraView, {dir} becomes that case's folder, and the error text must begin with "rezo:
// ", that path and "/cameras/High.json: is missing".
TEST_P(HostileInput, EndsWithOneLineAndItsStatus) {
    const fs::path dir = ProcessTempDir() / GetParam().label;
    const Launch run = GetParam().prepare(dir);
    const RezoRun r = RunRezo(run.args, run.env);
    std::string first = GetParam().first;
    // Replaces the five characters of "{dir}", once; expectations about /dev files or options have
    // no such mark and pass through as they are.
    if (const size_t at = first.find("{dir}"); at != std::string::npos) first.replace(at, 5, dir.string());
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    // A right first line followed by a second message still fails.
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test. The rest of the line is free, which lets a case expect just the words that matter.
    EXPECT_EQ(r.err.rfind("rezo: " + first, 0), 0u) << r.err;
}

// Must stay relative: joining an absolute path to the copy's folder would drop the folder and
// change the real file.
const fs::path kModule = "modules/tutorial_room.json";

// The function at the end names each case by its label, so one can be picked with a test filter.
// Scripts are raw strings, which keep JSON quotes unescaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    ::testing::Values(
        // Scripts.
        Hostile{"ScriptNumberTooLargeForADouble",
                [](const fs::path& d) { return WithScript(d, R"([{"at": 1e400, "move": [1, 0]}])"); }, 2,
                "{dir}/s.json: not valid JSON"},
        Hostile{"ScriptStickTooLargeForAFloat",
                [](const fs::path& d) { return WithScript(d, R"([{"at": 0, "move": [1e39, 0]}])"); }, 2,
                "{dir}/s.json: event 0: \"move\": 1e+39 is too large"},
        // Content.
        Hostile{"ContentNumberTooLargeForADouble",
                [](const fs::path& d) {
                    // 1e400 is beyond a double's range, about 1.8e308, so the parser itself gives
                    // up and the message names no field.
                    return WithData(d, [](const fs::path& data) {
                        Replace(data / kModule, "\"kind\": \"room\",", "\"kind\": \"room\", \"//\": 1e400,");
                    });
                },
                1, "{dir}/modules/tutorial_room.json: not valid JSON"},
        Hostile{"VectorTooLargeForAFloat",
                [](const fs::path& d) {
                    // 1e39 fits a double but not a float, whose limit is about 3.4e38. The file
                    // therefore parses, and the refusal has to come from reading the field, which
                    // is why the message names exits[0].position.
                    return WithData(d, [](const fs::path& data) {
                        Replace(data / kModule, "\"position\": [\n    0.0,", "\"position\": [\n    1e39,");
                    });
                },
                1, "{dir}/modules/tutorial_room.json: exits[0].position: 1e+39 is too large"},
        Hostile{"ValueQuotedAsWritten",
                [](const fs::path& d) {
                    // This is 2^64 - 1, which turns into -1 when squeezed into a signed integer.
                    // The message must show the number as the file has it, so the range test has
                    // to come before any narrowing.
                    return WithData(d, [](const fs::path& data) {
                        Replace(data / kModule, "\"min\": 1,", "\"min\": 18446744073709551615,");
                    });
                },
                1, "{dir}/modules/tutorial_room.json: enemies.min: 18446744073709551615 is out of range 0 to 100"},
        Hostile{"UnknownSpawnerTag",
                [](const fs::path& d) {
                    // The first match is the one changed, hence spawners[0] in the message.
                    return WithData(d, [](const fs::path& data) {
                        Replace(data / kModule, "SpawnRezo_Melee_CrazyRobot", "SpawnNobody");
                    });
                },
                1, "{dir}/modules/tutorial_room.json: spawners[0].tag: \"SpawnNobody\" is not an enemy kind's"},
        Hostile{"MissingCameraView",
                [](const fs::path& d) {
                    return WithData(d, [](const fs::path& data) { fs::remove(data / "cameras/High.json"); });
                },
                1, "{dir}/cameras/High.json: is missing"},
        Hostile{"LinkLoopInAContentFolder",
                [](const fs::path& d) {
                    // A relative link target is looked up from the link's own folder, so Loop.json
                    // points at itself and opening it fails. The file is an extra one: the shipped
                    // bullets are untouched, and the error shows that an unreadable entry is
                    // reported, not skipped.
                    return WithData(d, [](const fs::path& data) {
                        fs::create_symlink("Loop.json", data / "bullets/Loop.json");
                    });
                },
                1, "{dir}/bullets/Loop.json: cannot be read"},
        Hostile{"BrokenLinkInAContentFolder",
                [](const fs::path& d) {
                    // The link is there but its target is not, so a plain "does it exist" test
                    // would answer no. The expected words are "cannot be read", not "is missing".
                    return WithData(d, [](const fs::path& data) {
                        fs::create_symlink("Nowhere.json", data / "guns/Broken.json");
                    });
                },
                1, "{dir}/guns/Broken.json: cannot be read"},
        Hostile{"BadBulletFile",
                [](const fs::path& d) {
                    return WithData(d, [](const fs::path& data) {
                        Replace(data / "bullets/Basic.json", "\"speed\": 16", "\"speed\": -1");
                    });
                },
                1, "{dir}/bullets/Basic.json: speed: -1 is out of range"},
        Hostile{"BindingsReadFromRezoData",
                [](const fs::path& d) {
                    // The whole file shrinks to one bad value, so the complaint about padDeadZone
                    // must come ahead of any about absent controls. The path in the message proves
                    // that the copy was read.
                    return WithData(d, [](const fs::path& data) { Write(data / "input/bindings.json", R"({"padDeadZone": 2})"); });
                },
                1, "{dir}/input/bindings.json: padDeadZone: must be at least 0 and below 1"},
        Hostile{"LayersReadFromRezoData",
                [](const fs::path& d) {
                    return WithData(d, [](const fs::path& data) { Write(data / "physics/layers.json", R"({"layers": []})"); });
                },
                1, "{dir}/physics/layers.json: layers: must list exactly 32 layer names"},
        // Valid JSON that is still wrong.
        Hostile{"FieldGivenTwice",
                [](const fs::path& d) {
                    // A plain JSON parse accepts a repeated key and keeps one of the values
                    // without a word, so the reader has to look for repeats itself.
                    return WithData(d, [](const fs::path& data) {
                        Replace(data / "bullets/Basic.json", "\"speed\": 16", "\"speed\": 16, \"speed\": 17");
                    });
                },
                1, "{dir}/bullets/Basic.json: speed: is given twice in one object"},
        Hostile{"TrailingNulByte",
                [](const fs::path& d) {
                    // The byte is built as a one-character string because streaming the literal
                    // "\0" would write nothing. Append mode keeps the valid JSON in front of it.
                    return WithData(d, [](const fs::path& data) {
                        std::ofstream(data / "bullets/Basic.json", std::ios::app) << std::string(1, '\0');
                    });
                },
                1, "{dir}/bullets/Basic.json: holds a NUL byte"},
        Hostile{"SoundWithNoTones",
                [](const fs::path& d) {
                    return WithData(d, [](const fs::path& data) {
                        Write(data / "audio/sounds.json", R"({"sounds": [{"name": "click", "tones": []}]})");
                    });
                },
                1, "{dir}/audio/sounds.json: sounds[0].tones: a sound needs at least one tone"},
        Hostile{"BindingsWithNoDash",
                [](const fs::path& d) {
                    // Empties keys, mouse and pad together, since any one of them left would still
                    // be a way to dash.
                    return WithData(d, [](const fs::path& data) {
                        Replace(data / "input/bindings.json", "\"dash\": {\"keys\": [\"LeftShift\", \"RightShift\"], \"mouse\": [\"Right\"], \"pad\": [\"RightShoulder\", \"LeftShoulder\"]}",
                                "\"dash\": {}");
                    });
                },
                1, "{dir}/input/bindings.json: controls.dash: no way to dash"},
        Hostile{"BindingsWithNoWayToWalk",
                [](const fs::path& d) {
                    // Two edits for one fault: the keys lose their left side and the stick loses
                    // its pad, so neither source is whole.
                    return WithData(d, [](const fs::path& data) {
                        Replace(data / "input/bindings.json", "\"left\": [\"A\", \"Left\"], ", "");
                        Replace(data / "input/bindings.json", ",\n             \"pad\": \"LeftStick\"", "");
                    });
                },
                1, "{dir}/input/bindings.json: sticks.move: no way to walk"},
        // Special files where content or input is read: refused at once, never blocking or
        // reading without end.
        Hostile{"ModuleThatIsAPipe",
                [](const fs::path& d) {
                    // The old file goes first because mkfifo fails on a name already taken.
                    // Opening a pipe to read normally waits for a writer, and none ever comes
                    // here, so the kind of file must be known before it is opened that way.
                    return WithData(d, [](const fs::path& data) {
                        fs::remove(data / kModule);
                        ASSERT_EQ(mkfifo((data / kModule).c_str(), 0600), 0);
                    });
                },
                1, "{dir}/modules/tutorial_room.json: cannot be read: a pipe (FIFO), not a regular file"},
        Hostile{"ModuleLinkedToAnEndlessDevice",
                [](const fs::path& d) {
                    // /dev/zero never reaches an end, so a reader that loads until end of file
                    // would fill memory. Reaching it through a link checks that the target's kind
                    // counts, not the link's.
                    return WithData(d, [](const fs::path& data) {
                        fs::remove(data / kModule);
                        fs::create_symlink("/dev/zero", data / kModule);
                    });
                },
                1, "{dir}/modules/tutorial_room.json: cannot be read: a device, not a regular file"},
        Hostile{"ScriptThatIsAPipe",
                [](const fs::path& d) {
                    fs::create_directories(d);
                    // This folder is not wiped beforehand, so a pipe from an earlier run has to be
                    // removed or mkfifo would fail.
                    fs::remove(d / "s.json");
                    // EXPECT, not ASSERT: a fatal check returns nothing, which does not compile in
                    // a function that returns a Launch.
                    EXPECT_EQ(mkfifo((d / "s.json").c_str(), 0600), 0);
                    return Launch{"--headless --scene Boot --script '" + (d / "s.json").string() + "'", ""};
                },
                2, "{dir}/s.json: cannot be read: a pipe (FIFO)"},
        Hostile{"ScriptThatIsEndless", [](const fs::path&) { return Launch{"--headless --scene Boot --script /dev/zero", ""}; }, 2,
                "/dev/zero: cannot be read: a device"},
        Hostile{"SoundFileThatIsAFolder",
                [](const fs::path& d) {
                    Launch run = WithData(d, [](const fs::path& data) {
                        // Renames the recipe called ui_tap, then puts a folder where the sound
                        // file of that name would be.
                        Replace(data / "audio/sounds.json", "\"name\": \"ui_tap\"", "\"name\": \"ui_tap_recipe\"");
                        fs::create_directories(data / "audio/ui_tap.wav");
                    });
                    // Replaces the options alone; the environment from WithData still points at
                    // the changed copy.
                    run.args = "--headless --scene Menu --frames 3";
                    return run;
                },
                1, "{dir}/audio/ui_tap.wav: cannot be read: a folder"},
        // A bad file read inside a routine (the floor is built by one) stops the run like any other.
        Hostile{"BadAnimationReadWhileTheFloorIsBuilt",
                [](const fs::path& d) {
                    Launch run = WithData(d, [](const fs::path& data) { Write(data / "anim/robot.json", R"({"bad": 1})"); });
                    // The file is read during the build, not at the start, so the run gets 20 s,
                    // or 600 frames at the default 1/30 s, to reach it.
                    run.args = "--headless --scene 'REZO Floor' --seconds 20";
                    return run;
                },
                1, "{dir}/anim/robot.json: layers: is missing"},
        // Dialogue that would never end is found when the content is read.
        Hostile{"DialogueThatJumpsToItself",
                [](const fs::path& d) {
                    return WithData(d, [](const fs::path& data) {
                        Replace(data / "dialogue/tutorial_guide.json", "<GoTo=1>", "<GoTo=0>");
                    });
                },
                1, "{dir}/dialogue/tutorial_guide.json: dialogTextEngl: lines 0 -> 0 jump in a loop"},
        Hostile{"PopUpThatOpensAPopUp",
                [](const fs::path& d) {
                    return WithData(d, [](const fs::path& data) {
                        Replace(data / "popups/treasure_room.json", "<cImage=1>Walk over", "<popUp>Walk over");
                    });
                },
                1, "{dir}/popups/treasure_room.json: infoDisplayEngl[1]: a pop-up's text cannot open a pop-up"},
        // Modules that can never fit: the floor is rebuilt a bounded number of times, then stops
        // with the floor and the module it could not place.
        Hostile{"StartRoomWhoseExitsLieInsideIt",
                [](const fs::path& d) {
                    Launch run = WithData(d, [](const fs::path& data) {
                        nlohmann::json room = nlohmann::json::parse(ReadWholeFile(data / "modules/start_room.json"));
                        // Every exit moves to the room's own origin, so whatever is attached there
                        // overlaps the room.
                        for (auto& exit : room["exits"]) exit["position"] = {0.0, 0.0, 0.0};
                        Write(data / "modules/start_room.json", room.dump(1));
                    });
                    // 600 s is 18000 frames, a ceiling for a floor that never gives up; the run
                    // has to stop by itself with status 1. The expected text ends at "hall_" and
                    // leaves open which hall is named.
                    run.args = "--headless --scene 'REZO Floor' --seconds 600";
                    return run;
                },
                1, "{dir}/modules/hall_"},
        // Scripts and options without limits.
        Hostile{"ScriptEventPastADay", [](const fs::path& d) { return WithScript(d, R"([{"at": 1e300, "press": "dash"}])"); }, 2,
                "{dir}/s.json: event 0: \"at\": 1e+300 is past the longest script"},
        Hostile{"EmptySceneName", [](const fs::path&) { return Launch{"--headless --scene ''", ""}; }, 2, "--scene needs a scene name"},
        Hostile{"EmptyTraceName", [](const fs::path&) { return Launch{"--headless --trace ''", ""}; }, 2, "--trace needs a file"},
        Hostile{"TraceOverTheDump",
                [](const fs::path& d) {
                    fs::create_directories(d);
                    const std::string f = (d / "out").string();
                    // The same file spelled two ways, "out" and "./out", so comparing the two
                    // options as text would miss the clash.
                    return Launch{"--headless --scene Boot --frames 3 --trace '" + f + "' --dump '" + (d / "." / "out").string() + "'", ""};
                },
                2, "--trace and --dump name the same file"},
        Hostile{"ReplayRecordedOverTheTrace",
                [](const fs::path& d) {
                    fs::create_directories(d);
                    const std::string f = (d / "run").string();
                    return Launch{"--headless --scene Boot --frames 3 --trace '" + f + "' --record '" + f + "'", ""};
                },
                2, "--trace and --record name the same file"},
        Hostile{"ScreenshotsTooCloseForTheirNames",
                [](const fs::path&) { return Launch{"--headless --screenshot /tmp/s.png --screenshot-every 0.05", ""}; }, 2,
                "--screenshot-every needs a number of seconds, 0.1 or more"},
        // Options.
        Hostile{"FrameTimeThatIsZeroAsAFloat", [](const fs::path&) { return Launch{"--headless --dt 1e-50", ""}; }, 2,
                "--dt needs a frame time in seconds from 0.0001 to 1"},
        Hostile{"FrameTimeAboveOneSecond", [](const fs::path&) { return Launch{"--headless --dt 2", ""}; }, 2,
                "--dt needs a frame time in seconds from 0.0001 to 1"},
        // Files that cannot be written.
        Hostile{"TraceToAFullDisk",
                [](const fs::path&) { return Launch{"--headless --scene Boot --frames 300 --trace /dev/full", ""}; }, 2,
                "/dev/full: cannot be written (No space left on device)"},
        Hostile{"DumpToAFullDisk", [](const fs::path&) { return Launch{"--headless --scene Boot --frames 3 --dump /dev/full", ""}; },
                2, "/dev/full: cannot be written (No space left on device)"},
        // Drawing loads the GL driver, whose own allocations outlive the run: the leak checker
        // stays out of this case, as in the screenshot command's test.
        Hostile{"ScreenshotToAFullDisk",
                [](const fs::path&) {
                    return Launch{"--headless --scene Boot --frames 3 --screenshot /dev/full", "ASAN_OPTIONS=detect_leaks=0"};
                },
                2,
                "/dev/full: cannot be written (No space left on device)"},
        Hostile{"DumpIntoAMissingFolder",
                [](const fs::path& d) { return Launch{"--headless --scene Boot --frames 3 --dump '" + (d / "none/d.json").string() + "'", ""}; },
                2, "{dir}/none/d.json: cannot be written (No such file or directory)"}),
    [](const auto& info) { return std::string(info.param.label); });

// The frames a headless run writes to its trace, and the game time of the last.
struct Traced {
    int frames = 0;
    double lastTime = 0;
};

// Counts one frame per trace line. Calls share one trace file, so they must run one after another;
// a trace without lines gives zero for both values.
Traced TraceOf(const std::string& args) {
    const fs::path trace = ProcessTempDir() / "frames.jsonl";
    const RezoRun r = RunRezo("--headless " + args + " --trace '" + trace.string() + "'");
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    Traced t;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line); ++t.frames) t.lastTime = nlohmann::json::parse(line)["time"];
    return t;
}

int TracedFrames(const std::string& args) { return TraceOf(args).frames; }

TEST(HeadlessRun, CountsFramesOfItsFrameTimePausedOrNot) {
    // The default frame time, and the same given as written in the help text.
    EXPECT_EQ(TracedFrames("--scene Boot --seconds 20"), 600);
    EXPECT_EQ(TracedFrames("--scene Boot --seconds 20 --dt 1/30"), 600);
    // With no length given, a run lasts 300 frames, which is 10 s at 1/30 s.
    EXPECT_EQ(TracedFrames("--scene Boot"), 300);
    // A one-second frame runs as a third of a second of game time, three frames in three seconds.
    EXPECT_EQ(TracedFrames("--scene Boot --seconds 3 --dt 1"), 3);
    // Paused at 1 s and resumed by the script at 1.5 s: the run still ends after 3 s of frames.
    const fs::path script = rezo::testing::WriteTempFile(
        "pause.json", R"([{"at": 1, "press": "pause"}, {"at": 1.5, "press": "pause"}])");
    // The second press must be timed by frames run, not game time: game time stands at 1 s during
    // the pause and would never reach 1.5.
    const Traced paused = TraceOf("--scene UIDemo --seconds 3 --script '" + script.string() + "'");
    // 3 s at 30 frames a second, the paused frames included.
    EXPECT_EQ(paused.frames, 90);
    // 3 s of frames less the 0.5 s pause leaves 2.5 s.
    EXPECT_NEAR(paused.lastTime, 2.5, 1e-3) << "half a second of game time stood still";
}

// --check reads every content file and lists each bad one on its own line, not just the first;
// a normal start stops at the first of them, before any scene.
TEST(ContentCheck, ListsEveryBadFileAndARunStopsAtTheFirst) {
    const fs::path dir = ProcessTempDir() / "ThreeBadFiles";
    // Three different faults in three folders: a value out of range, text that is not JSON, and an
    // object lacking its fields. Each must be found despite the others.
    const Launch run = WithData(dir, [](const fs::path& data) {
        Replace(data / "bullets/Basic.json", "\"speed\": 16", "\"speed\": -1");
        Write(data / "guns/Rifle.json", "{");
        Write(data / "modules/room_small.json", R"({"kind": "room"})");
    });
    const RezoRun check = RunRezo("--check", run.env);
    EXPECT_EQ(check.status, 1) << check.err;
    EXPECT_EQ(LineCount(check.err), 3) << check.err;
    // The message's words ride along in the path join, which merely glues text after a slash, so
    // "bullets/Basic.json: speed" comes out as the full path followed by the fault.
    for (const char* file : {"bullets/Basic.json: speed", "guns/Rifle.json: not valid JSON", "modules/room_small.json: "}) {
        EXPECT_NE(check.err.find("rezo: " + (dir / file).string()), std::string::npos) << file << " in " << check.err;
    }
    EXPECT_NE(check.out.find("3 bad"), std::string::npos) << check.out;
    const RezoRun start = RunRezo("--headless --scene Boot --frames 3", run.env);
    EXPECT_EQ(start.status, 1);
    EXPECT_EQ(LineCount(start.err), 1) << start.err;
    // Fixes the reading order as well: bullets are reported ahead of guns and modules.
    EXPECT_EQ(start.err.rfind("rezo: " + (dir / "bullets/Basic.json").string(), 0), 0u) << start.err;
    // No REZO_DATA is passed this time, so the unchanged content must pass.
    const RezoRun sound = RunRezo("--check");
    EXPECT_EQ(sound.status, 0) << sound.err;
    EXPECT_NE(sound.out.find("all sound"), std::string::npos) << sound.out;
}

// SIGTERM or SIGINT ends a run after the frame under way: exit 0, the trace whole to its last
// line and the dump written.
class StopSignal : public ::testing::TestWithParam<int> {};

// Starts the executable itself instead of through RunRezo, because it needs the process id while
// the run is still going.
TEST_P(StopSignal, EndsTheRunWithItsFilesWhole) {
    // A folder for each signal keeps the two cases' files apart.
    const fs::path dir = ProcessTempDir() / ("signal" + std::to_string(GetParam()));
    fs::create_directories(dir);
    const fs::path trace = dir / "t.jsonl", dump = dir / "d.json", err = dir / "err.txt";
    // A trace from an earlier run would satisfy the wait below at once, and the signal could
    // arrive before the new run had begun.
    fs::remove(trace);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves through _exit on failure, so it neither runs the test program's exit
        // handlers nor goes on with the remaining tests.
        if (!freopen(err.c_str(), "w", stderr)) _exit(126);
        // No shell stands between, so the scene name needs no quotes and the signal reaches the
        // game directly. At 100000 s the run will not finish by itself in the time allowed. The
        // closing null is cast because a variable argument list needs a pointer of the right type.
        execl(REZO_EXE_PATH, "rezo", "--headless", "--scene", "REZO Floor", "--seconds", "100000", "--trace", trace.c_str(),
              "--dump", dump.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait until the run is well under way (its trace has frames), then ask it to stop.
    for (int i = 0; i < 400 && LineCount(ReadWholeFile(trace)) < 60; ++i) usleep(50 * 1000);
    // Succeeds even if the child has already ended, since its id stays taken until waitpid
    // collects it; an early end shows in the checks that follow.
    ASSERT_EQ(kill(child, GetParam()), 0);
    int status = 0;
    // Waits without a limit: a run that ignored the signal would hold the test here.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Left to its default action, either signal kills the process, which counts as ended by signal
    // and not as an exit.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile(err);
    const std::string text = ReadWholeFile(trace);
    // Fatal because back() on an empty string is undefined.
    ASSERT_FALSE(text.empty());
    // A closing newline shows that the last line was not cut off halfway.
    EXPECT_EQ(text.back(), '\n');
    std::istringstream lines(text);
    int frames = 0;
    for (std::string line; std::getline(lines, line); ++frames) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << "frame line " << frames;
    }
    EXPECT_GE(frames, 60);
    // Empty text is not valid JSON, so this also fails when the dump was opened but never filled.
    EXPECT_TRUE(nlohmann::json::accept(ReadWholeFile(dump)));
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, StopSignal, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
