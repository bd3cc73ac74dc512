// Floor generation: each floor scene built headless over many seeds, counting the generator's
// steps per finished floor (mean and p99; the steps of attempts that the limits reloaded count
// too, as the player waits through them), the rejected placements and the reloads on limits; and
// what the player meets: floors whose end room lies past fewer than two fights (the tutorial has
// one fight by design), and the farthest any floor's edge reaches from the start on x or z.
// Run: taskset -c 0 build/default/rezo_bench --benchmark_filter='BM_Floor(Rezo|Tutorial)'
// (REZO_FLOOR_SEEDS sets the number of seeds per scene; default 200.)
// BM_FloorBuildAndBake: one floor (seed 3) loaded, generated and its navigation mesh baked, as
// the player waits for it; it fails unless the floor finished and the mesh has polygons. Its
// instructions: bench/floor_build_instructions.sh.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/input/control_system.h"
#include "engine/input/controls.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "game/core/game_controls.h"
#include "game/core/singleton.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/scenes/floor_scenes.h"
#include "game/scenes/scene_list.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace rezo {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
// Frames allowed per seed before it is counted as never finishing.
constexpr int kMaxFrames = 20000;

int SeedCount() {
    const char* env = std::getenv("REZO_FLOOR_SEEDS");
    return env ? std::max(1, std::atoi(env)) : 200;
}

void GenerateFloors(benchmark::State& state, const char* sceneName) {
    const int seeds = SeedCount();
    std::vector<int> steps;
    long rejected = 0, reloads = 0, unfinished = 0, shortOfFights = 0;
    float reach = 0;
    for (auto _ : state) {
        steps.clear();
        rejected = reloads = unfinished = shortOfFights = 0;
        reach = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            Singleton::SetInstance(nullptr);
            Runtime runtime;
            RegisterScenes(runtime.scenes());
            Random::InitState(static_cast<uint64_t>(seed));
            runtime.scenes().LoadSceneImmediately(sceneName);
            Ref<DungeonGenerator> current = FindObjectOfType<DungeonGenerator>(true);
            int lastCollisions = 0, lastIterations = 0, earlierSteps = 0;
            bool done = false;
            for (int frame = 0; frame < kMaxFrames && !done; ++frame) {
                runtime.Step(kFrame);
                Log::Clear();
                DungeonGenerator* g = current.get();
                if (!g) {
                    // The limits reloaded the scene: a new generator starts over.
                    ++reloads;
                    rejected += lastCollisions;
                    earlierSteps += lastIterations;
                    current = FindObjectOfType<DungeonGenerator>(true);
                    lastCollisions = lastIterations = 0;
                    continue;
                }
                lastCollisions = g->nCollisions;
                lastIterations = g->dungeonIterations;
                if (g->finished) {
                    steps.push_back(earlierSteps + g->dungeonIterations);
                    rejected += g->nCollisions;
                    done = true;
                    const GameObject* end = g->modulesInDungeon.empty() ? nullptr : g->modulesInDungeon.back().get();
                    if (!end || g->FightsOnTheWay(*end) - DungeonGenerator::LocksForAFight(*end) < 2) ++shortOfFights;
                    const DungeonGenerator::FloorBounds b = g->Bounds();
                    reach = std::max({reach, -b.min.x, -b.min.y, b.max.x, b.max.y});
                }
            }
            if (!done) ++unfinished;
        }
    }
    std::sort(steps.begin(), steps.end());
    double mean = 0;
    for (int s : steps) mean += s;
    mean = steps.empty() ? 0 : mean / static_cast<double>(steps.size());
    const int p99 = steps.empty() ? 0 : steps[std::min(steps.size() - 1, steps.size() * 99 / 100)];
    state.counters["seeds"] = seeds;
    state.counters["stepsMean"] = mean;
    state.counters["stepsP99"] = p99;
    state.counters["rejectedPerFloor"] = static_cast<double>(rejected) / seeds;
    state.counters["reloadsPer100"] = 100.0 * static_cast<double>(reloads) / seeds;
    state.counters["unfinished"] = static_cast<double>(unfinished);
    state.counters["shortOfFights"] = static_cast<double>(shortOfFights);
    state.counters["reach"] = reach;
}

struct BuiltFloor {
    bool finished = false;
    int polygons = 0;
    int modules = 0;
    int frames = 0;
};

// Loads the floor scene for the seed and steps it until its floor is finished and baked. Not
// inlined, so that a profiler can count this alone.
[[gnu::noinline]] BuiltFloor BuildAndBakeFloor(Runtime& runtime, const char* sceneName, uint64_t seed) {
    BuiltFloor built;
    Random::InitState(seed);
    runtime.scenes().LoadSceneImmediately(sceneName);
    for (; built.frames < kMaxFrames; ++built.frames) {
        DungeonGenerator* g = FindObjectOfType<DungeonGenerator>(true);
        if (g && g->finished && NavMesh::exists()) {
            built.finished = true;
            built.polygons = NavMesh::polygonCount();
            built.modules = static_cast<int>(g->modulesInDungeon.size());
            break;
        }
        runtime.Step(kFrame);
    }
    return built;
}

void BuildAndBake(benchmark::State& state, const char* sceneName) {
    constexpr uint64_t kSeed = 3;
    BuiltFloor built;
    for (auto _ : state) {
        state.PauseTiming();
        Singleton::SetInstance(nullptr);
        // As the executable runs headless: its scenes and controls, and nobody reads the log.
        auto runtime = std::make_unique<Runtime>();
        RegisterScenes(runtime->scenes());
        ControlNames::Declare(GameControlNames());
        ControlSystem::Get();
        Log::SetKeeping(false);
        state.ResumeTiming();
        built = BuildAndBakeFloor(*runtime, sceneName, kSeed);
        state.PauseTiming();
        runtime.reset();
        Log::SetKeeping(true);
        state.ResumeTiming();
        if (!built.finished || built.polygons <= 0) {
            state.SkipWithError("the floor was not built and baked");
            return;
        }
    }
    state.counters["polygons"] = built.polygons;
    state.counters["modules"] = built.modules;
    state.counters["frames"] = built.frames;
}

void BM_FloorBuildAndBake(benchmark::State& state) {
    const char* scenes[] = {kRezoFloorSceneName, kRezo2FloorSceneName, kRezo3FloorSceneName, kTutorialSceneName};
    const char* scene = scenes[state.range(0)];
    state.SetLabel(scene);
    BuildAndBake(state, scene);
}
BENCHMARK(BM_FloorBuildAndBake)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_FloorRezo(benchmark::State& state) { GenerateFloors(state, kRezoFloorSceneName); }
void BM_FloorRezo2(benchmark::State& state) { GenerateFloors(state, kRezo2FloorSceneName); }
void BM_FloorRezo3(benchmark::State& state) { GenerateFloors(state, kRezo3FloorSceneName); }
void BM_FloorTutorial(benchmark::State& state) { GenerateFloors(state, kTutorialSceneName); }

BENCHMARK(BM_FloorRezo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorRezo2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorRezo3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorTutorial)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rezo
