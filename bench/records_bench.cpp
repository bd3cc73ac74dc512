// What the run records cost. BM_RecordsFloorFrame: a headless frame of the first floor with the
// run's recorder following it into a database (1) and without one (0); BM_RecordsRecorderFrame:
// the recorder's own work in one such frame; BM_RecordsFloorSave: the transaction at a floor's
// end (a record of three floors, 600 life samples). BM_RecordsPageOpen: opening the main menu's
// RECORDS page (its two tables and the latest run's plot, and the frame that shows it) with 1
// and with 10,000 runs in the database.
// Run: build/default/rezo_bench --benchmark_filter=BM_Records
#include "bench/floor_run.h"
#include "game/records/run_recorder.h"
#include "game/scenes/floor_scenes.h"
#include "game/scenes/menu_scene.h"
#include "game/ui/records_page.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace rezo {
namespace {

namespace fs = std::filesystem;

std::string TempDb(const std::string& name) {
    const fs::path p = fs::temp_directory_path() / ("rezo_bench_" + std::to_string(::getpid()) + "_" + name);
    return p.string();
}

void RemoveDb(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
}

RunRecord TypicalRun(int64_t i) {
    RunRecord r;
    r.seed = static_cast<uint64_t>(i);
    r.startedAt = 1700000000 + i * 600;
    r.endedAt = r.startedAt + 540;
    r.ending = i % 7 == 0 ? "won" : i % 3 == 0 ? "quit" : "died";
    r.endScene = "REZO 2 Floor";
    r.bot = i % 2 == 0;
    r.version = "bench";
    r.duration = 300 + static_cast<double>(i % 300);
    const char* scenes[] = {"REZO Floor", "SamuraiFloor", "REZO 2 Floor"};
    for (int f = 0; f < 3; ++f) {
        r.floors.push_back({f + 1, scenes[f], 180.0 * f, 180.0 * (f + 1), 3000.0 + f, 150.0 * f});
    }
    r.bosses = {{"BEETLE BOSS", "REZO Floor", 120, 170.0}, {"ONI", "SamuraiFloor", 300, 350.0}};
    r.kills = {{"robot", 6}, {"shooter", 4}, {"turret", 3}};
    r.guns = {"Pistol", "Shotgun"};
    for (int s = 0; s < 600; ++s) r.life.push_back({static_cast<double>(s), 450.0 - (s % 450)});
    return r;
}

void BM_RecordsFloorFrame(benchmark::State& state) {
    const bool recording = state.range(0) == 1;
    const std::string db = TempDb("floor.db");
    RemoveDb(db);
    bench::FloorRun run(kRezoFloorSceneName, 1);
    if (recording) {
        // Made before the floor loads again, so that the run begins with it.
        run.runtime().Service<RunRecorder>().OpenDatabase(db);
        run.runtime().scenes().LoadSceneImmediately(kRezoFloorSceneName);
    }
    if (!run.Build()) return state.SkipWithError("the floor did not assemble");
    if (recording && !RunRecorder::Get().running()) return state.SkipWithError("no run recorded");
    for (auto _ : state) run.Step();
    RemoveDb(db);
}
BENCHMARK(BM_RecordsFloorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_RecordsRecorderFrame(benchmark::State& state) {
    const std::string db = TempDb("recorder.db");
    RemoveDb(db);
    bench::FloorRun run(kRezoFloorSceneName, 1);
    RunRecorder& recorder = run.runtime().Service<RunRecorder>();
    recorder.OpenDatabase(db);
    run.runtime().scenes().LoadSceneImmediately(kRezoFloorSceneName);
    if (!run.Build()) return state.SkipWithError("the floor did not assemble");
    for (auto _ : state) recorder.AfterInvocations();
    RemoveDb(db);
}
BENCHMARK(BM_RecordsRecorderFrame)->Unit(benchmark::kNanosecond);

void BM_RecordsFloorSave(benchmark::State& state) {
    const std::string path = TempDb("save.db");
    RemoveDb(path);
    RunRecordsDb db;
    if (!db.Open(path)) return state.SkipWithError(db.error().c_str());
    RunRecord run = TypicalRun(1);
    run.ending.clear();
    db.StartRun(run);
    for (auto _ : state) {
        if (!db.SaveRun(run)) return state.SkipWithError(db.error().c_str());
    }
    RemoveDb(path);
}
BENCHMARK(BM_RecordsFloorSave)->Unit(benchmark::kMicrosecond);

void BM_RecordsPageOpen(benchmark::State& state) {
    const int64_t runs = state.range(0);
    const std::string path = TempDb("page" + std::to_string(runs) + ".db");
    RemoveDb(path);
    {
        RunRecordsDb db;
        if (!db.Open(path)) return state.SkipWithError(db.error().c_str());
        for (int64_t i = 1; i <= runs; ++i) {
            RunRecord r = TypicalRun(i);
            db.StartRun(r);
            db.SaveRun(r);
        }
    }
    bench::FloorRun menu(kMenuSceneName, 1);
    RunRecorder::Get().OpenDatabase(path);
    RecordsPage* page = FindObjectOfType<RecordsPage>(true);
    if (!page) return state.SkipWithError("no RECORDS page in the menu");
    for (auto _ : state) {
        page->Open();
        menu.Step();
        state.PauseTiming();
        if (page->shownRun() == 0) return state.SkipWithError("no run shown");
        page->Close();
        menu.Step();
        state.ResumeTiming();
    }
    RemoveDb(path);
}
BENCHMARK(BM_RecordsPageOpen)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace rezo
