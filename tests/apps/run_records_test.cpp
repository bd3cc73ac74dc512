// Every arcade run is kept in the runs database: a bot's run read back field by field
// against its trace; a process killed on the second floor leaves the first
// floor's record whole; a database the game cannot use is left as it is, and play goes on.
#include "game/records/run_records_db.h"
#include "tests/support/rezo_process.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <set>
#include <thread>

namespace rezo::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path FreshPath(const std::string& name) {
    const fs::path p = ProcessTempDir() / name;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    return p;
}

RunRecord LoadRun(const fs::path& db, int64_t id) {
    RunRecordsDb records;
    EXPECT_TRUE(records.Open(db.string(), false)) << records.error();
    std::optional<RunRecord> run = records.Load(id);
    EXPECT_TRUE(run.has_value()) << "no run " << id;
    return run.value_or(RunRecord{});
}

// What a trace says of the runs in it: each run from the frame its first floor shows to the
// frame the end scene or the menu does.
struct TracedFloor {
    std::string scene;
    double reachedAt = 0, endedAt = 0, taken = 0;
};
struct TracedRun {
    double start = 0, end = -1;
    std::string ending;  // "died" for the end scene after a death
    std::vector<TracedFloor> floors;
    std::set<std::string> bosses;
};

std::vector<TracedRun> RunsOfTrace(const fs::path& trace) {
    const std::set<std::string> floors{"REZO Floor", "SamuraiFloor", "REZO 2 Floor", "REZO 3 Floor"};
    std::vector<TracedRun> runs;
    TracedRun* run = nullptr;
    double lastLife = 0, lastTime = 0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const json frame = json::parse(line);
        const std::string scene = frame["scene"];
        const double time = frame["time"], life = frame["run"]["PlayerLife"];
        // The first scene is loaded before the first frame, at time 0.
        const double loadedAt = frame["frame"] == 1 ? 0.0 : time;
        if (floors.count(scene)) {
            if (!run) {
                runs.emplace_back();
                run = &runs.back();
                run->start = loadedAt;
            }
            if (run->floors.empty() || run->floors.back().scene != scene) {
                if (!run->floors.empty()) run->floors.back().endedAt = loadedAt - run->start;
                run->floors.push_back({scene, loadedAt - run->start});
            } else if (life < lastLife) {
                run->floors.back().taken += lastLife - life;
            }
            // A floor whose boss is not met yet may show only its golden egg.
            if (frame.contains("boss") && frame["boss"].contains("name")) run->bosses.insert(frame["boss"]["name"].get<std::string>());
        } else if (run) {
            run->end = time - run->start;
            run->floors.back().endedAt = run->end;
            run->ending = scene == "BetaEndScene" && lastLife <= 0 ? "died" : scene;
            run = nullptr;
        }
        lastLife = life;
        lastTime = time;
    }
    // The run under way when the process ends was quit there.
    if (run) {
        run->end = lastTime - run->start;
        run->floors.back().endedAt = run->end;
        run->ending = "quit";
    }
    return runs;
}

// The bot on seed 0 plays ten minutes: its first run ends in a death, or is quit when the
// process ends; either way its record says what the trace says.
TEST(RunRecords, ABotsRunIsKeptFieldByField) {
    const fs::path db = FreshPath("death.db"), trace = ProcessTempDir() / "death.jsonl";
    const int64_t before = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
    const RezoRun r = RunRezo("--headless --autoplay --scene 'REZO Floor' --seed 0 --seconds 700 --records-db '" +
                              db.string() + "' --trace '" + trace.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const std::vector<TracedRun> traced = RunsOfTrace(trace);
    ASSERT_FALSE(traced.empty());
    const size_t id = 0;
    const TracedRun& expected = traced[id];
    const bool died = expected.ending == "died";
    ASSERT_TRUE(died || expected.ending == "quit") << expected.ending;

    const RunRecord run = LoadRun(db, static_cast<int64_t>(id) + 1);
    EXPECT_EQ(run.id, static_cast<int64_t>(id) + 1);
    EXPECT_EQ(run.seed, 0u);
    EXPECT_GE(run.startedAt, before);
    EXPECT_GE(run.endedAt, run.startedAt);
    EXPECT_EQ(run.ending, expected.ending);
    EXPECT_EQ(run.endScene, expected.floors.back().scene);
    EXPECT_TRUE(run.bot);
    EXPECT_EQ(run.version, "1.1.0");
    EXPECT_NEAR(run.duration, expected.end, 1e-3);
    ASSERT_EQ(run.floors.size(), expected.floors.size());
    for (size_t i = 0; i < run.floors.size(); ++i) {
        const FloorRecord& floor = run.floors[i];
        SCOPED_TRACE(floor.scene);
        EXPECT_EQ(floor.floor, static_cast<int>(i) + 1);
        EXPECT_EQ(floor.scene, expected.floors[i].scene);
        EXPECT_NEAR(floor.reachedAt, expected.floors[i].reachedAt, 1e-3);
        ASSERT_TRUE(floor.endedAt);
        EXPECT_NEAR(*floor.endedAt, expected.floors[i].endedAt, 1e-3);
        EXPECT_NEAR(floor.damageTaken, expected.floors[i].taken, 1e-3);
        EXPECT_GT(floor.damageDealt, 0);
    }
    if (died) {
        EXPECT_GE(run.damageTaken(), 450);
    }
    // Only bosses whose fight showed count as met; a boss left alive is not beaten.
    for (const BossRecord& b : run.bosses) EXPECT_TRUE(expected.bosses.count(b.name)) << b.name;
    EXPECT_GT(run.totalKills(), 0);
    const std::set<std::string> kinds{"robot", "elite", "turret", "tank", "arm", "shooter", "flyer"};
    for (const auto& [kind, count] : run.kills) {
        EXPECT_TRUE(kinds.count(kind)) << kind;
        EXPECT_GT(count, 0);
    }
    ASSERT_FALSE(run.guns.empty());
    for (const std::string& gun : run.guns) EXPECT_EQ(gun.rfind("gun ", 0), std::string::npos) << "unnamed " << gun;
    // A life sample each second and one at the end (nothing left after a death).
    // (the trace's time is rounded, so a run ending on a whole second may hold one less).
    ASSERT_NEAR(static_cast<double>(run.life.size()), std::floor(expected.end) + 2, 1);
    EXPECT_EQ(run.life.front().life, 450);
    if (died) {
        EXPECT_EQ(run.life.back().life, 0);
    }

    // The terminal's table and JSON show the same run.
    const RezoRun table = RunRezo("--records --records-db '" + db.string() + "'");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find(expected.ending), std::string::npos) << table.out;
    const RezoRun listed = RunRezo("--records --json --records-db '" + db.string() + "'");
    ASSERT_EQ(listed.status, 0) << listed.err;
    const json j = json::parse(listed.out);
    EXPECT_EQ(j["runs"], traced.size());
    bool found = false;
    for (const json& entry : j["last"]) {
        if (entry["id"] != run.id) continue;
        found = true;
        EXPECT_EQ(entry["ending"], expected.ending);
        EXPECT_EQ(entry["floors"].size(), run.floors.size());
        EXPECT_EQ(entry["floors"][0]["damage_taken"], run.floors[0].damageTaken);
    }
    EXPECT_TRUE(found);
}

TEST(RunRecords, AProcessKilledOnTheSecondFloorLeavesTheFirstFloorWhole) {
    const fs::path db = FreshPath("killed.db");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "", 1);
        execl(REZO_EXE_PATH, REZO_EXE_PATH, "--headless", "--autoplay", "--scene", "REZO Floor", "--seed", "0",
              "--records-db", db.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The first run of seed 0 takes the first floor; once that floor is saved, it is on the second.
    // Watched until then (or until the bot's run is over), however slow the build.
    bool onSecondFloor = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    int exited = 0;
    while (!onSecondFloor && std::chrono::steady_clock::now() < deadline && waitpid(child, &exited, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sqlite3* peek = nullptr;
        if (sqlite3_open_v2(db.c_str(), &peek, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(peek, "SELECT count(*) FROM floors WHERE run_id = 1", -1, &s, nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW) {
                onSecondFloor = sqlite3_column_int(s, 0) > 0;
            }
            sqlite3_finalize(s);
        }
        sqlite3_close(peek);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(onSecondFloor) << "the bot never left the first floor";

    const RunRecord run = LoadRun(db, 1);
    EXPECT_EQ(run.ending, "") << "a killed run has no ending";
    EXPECT_EQ(run.endingText(), "unfinished");
    ASSERT_EQ(run.floors.size(), 1u);
    EXPECT_EQ(run.floors[0].scene, "REZO Floor");
    ASSERT_TRUE(run.floors[0].endedAt);
    EXPECT_GT(run.floors[0].damageDealt, 0);
    EXPECT_GT(run.duration, 0);
    ASSERT_EQ(run.bosses.size(), 1u);
    EXPECT_TRUE(run.bosses[0].beatenAt) << "the first floor's boss fell before its way out";
    EXPECT_FALSE(run.life.empty());
    RunRecordsDb records;
    ASSERT_TRUE(records.Open(db.string(), false));
    EXPECT_EQ(records.LastRuns(1).at(0).floorsReached(), 2);
}

// A database the game cannot use: its bytes, made by `make`, are kept; the run goes on.
struct Unusable {
    const char* name;
    void (*make)(const fs::path&);
    const char* says;
};

void NotADatabase(const fs::path& p) { std::ofstream(p) << std::string(4096, 'x') << "runs of another program"; }
void FromANewerGame(const fs::path& p) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE runs(id INTEGER); PRAGMA user_version=99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

class UnusableDatabase : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableDatabase, WarnsOnceKeepsTheFileAndPlaysOn) {
    const fs::path db = FreshPath(std::string(GetParam().name) + ".db");
    GetParam().make(db);
    const std::string bytes = ReadWholeFile(db);
    const fs::path trace = ProcessTempDir() / "unusable.jsonl";
    const RezoRun r = RunRezo("--headless --scene 'REZO Floor' --seed 1 --seconds 4 --records-db '" + db.string() +
                              "' --trace '" + trace.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("run records are off"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
    EXPECT_EQ(ReadWholeFile(db), bytes);
    EXPECT_EQ(LineCount(ReadWholeFile(trace)), 120) << "the run played all its frames";
}

INSTANTIATE_TEST_SUITE_P(RunRecords, UnusableDatabase,
                         ::testing::Values(Unusable{"corrupt", NotADatabase, "not a database"},
                                           Unusable{"newer", FromANewerGame, "newer Rezo"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunRecords, ALockedDatabaseWarnsAndPlayGoesOn) {
    const fs::path db = FreshPath("locked.db");
    {
        RunRecordsDb made;
        ASSERT_TRUE(made.Open(db.string()));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const RezoRun r = RunRezo("--headless --scene 'REZO Floor' --seed 1 --seconds 2 --records-db '" + db.string() + "'");
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("locked"), std::string::npos) << r.err;
}

TEST(RunRecords, HeadlessRunsRecordNothingUnlessToldWhere) {
    const fs::path home = ProcessTempDir() / "home";
    fs::remove_all(home);
    const RezoRun r = RunRezo("--headless --scene 'REZO Floor' --seed 1 --seconds 2", "XDG_DATA_HOME='" + home.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(home / "rezo" / "runs.db"));
    const RezoRun none = RunRezo("--records", "XDG_DATA_HOME='" + home.string() + "'");
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_NE(none.out.find("0 runs"), std::string::npos) << none.out;
}

}  // namespace
}  // namespace rezo::testing

namespace rezo::testing {
namespace {

// The main menu's RECORDS entry opens the page on the runs of the database: a row per run,
// the latest run's plot shown.
TEST(RunRecords, TheMenusRecordsPageListsTheRuns) {
    const fs::path db = FreshPath("page.db"), dump = ProcessTempDir() / "page.json";
    const fs::path played = WriteTempFile("page_run.json", R"([{"at": 2, "move": [0, 1]}, {"at": 4, "move": [0, 0]}])");
    for (int seed : {1, 2}) {
        const RezoRun r = RunRezo("--headless --scene 'REZO Floor' --seed " + std::to_string(seed) + " --seconds 6 --script '" +
                                  played.string() + "' --records-db '" + db.string() + "'");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // Leave the first screen, then the RECORDS button under SETTINGS at the top right.
    const fs::path open = WriteTempFile("page_open.json", R"([{"at": 1, "press": "Space"}, {"at": 3, "tap": [1127, 500]}])");
    const RezoRun r = RunRezo("--headless --scene Menu --seconds 5 --records-db '" + db.string() + "' --script '" +
                              open.string() + "' --dump '" + dump.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    std::set<std::string> shown;
    for (const json& o : json::parse(ReadWholeFile(dump))) shown.insert(o["name"].get<std::string>());
    EXPECT_TRUE(shown.count("RecordsPanel"));
    for (const char* row : {"BestRun0", "BestRun1", "LastRun0", "LastRun1"}) EXPECT_TRUE(shown.count(row)) << row;
    for (const char* row : {"BestRun2", "LastRun2"}) EXPECT_FALSE(shown.count(row)) << row;
    EXPECT_TRUE(shown.count("Life119"));
    EXPECT_TRUE(shown.count("Dealt0"));
}

}  // namespace
}  // namespace rezo::testing
