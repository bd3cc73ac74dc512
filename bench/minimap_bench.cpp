// What the map costs a drawn frame of the first floor: the game camera's view with the map's
// camera drawing the discovered rooms into the corner panel's texture (on), and the same frame
// with the map's camera switched off (off); and, headless (the null backend), the whole frame
// with the map on, where its camera is skipped.
// Run: build/default/rezo_bench --benchmark_filter=BM_Minimap
#include "bench/floor_run.h"
#include "engine/app/window.h"
#include "engine/render/camera.h"
#include "game/scenes/floor_scenes.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace rezo {
namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void BM_MinimapDrawn(benchmark::State& state) {
    const bool mapOn = state.range(0) == 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = OpenWindow({"bench", 1280, 720, false}, error);
    if (!window) return state.SkipWithError(error.c_str());
    {
        bench::FloorRun run(kRezoFloorSceneName, 1, MakeGlRenderDevice(), window.get());
        if (!run.Build()) return state.SkipWithError("the floor did not assemble");
        for (int i = 0; i < 90; ++i) run.Step();
        GameObject* map = GameObject::Find("MinimapCamera");
        if (!map) return state.SkipWithError("no map camera");
        map->GetComponent<Camera>()->SetEnabled(mapOn);
        std::vector<uint8_t> pixel;
        const double cpuStart = CpuSeconds();
        for (auto _ : state) {
            run.Step();
            run.renderer().device().ReadPixels(1, 1, pixel);  // waits for the frame to be finished
        }
        state.counters["cpu_ms_all_threads"] =
            (CpuSeconds() - cpuStart) * 1000.0 / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
        state.counters["cameras"] = run.renderer().stats().cameras;
        state.counters["draw_calls"] = run.renderer().stats().drawCalls;
    }
}
BENCHMARK(BM_MinimapDrawn)->ArgName("map")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_MinimapHeadless(benchmark::State& state) {
    bench::FloorRun run(kRezoFloorSceneName, 1, MakeNullRenderDevice());
    if (!run.Build()) return state.SkipWithError("the floor did not assemble");
    for (int i = 0; i < 90; ++i) run.Step();
    GameObject* map = GameObject::Find("MinimapCamera");
    if (!map) return state.SkipWithError("no map camera");
    map->GetComponent<Camera>()->SetEnabled(state.range(0) == 1);
    for (auto _ : state) run.Step();
    state.counters["cameras"] = run.renderer().stats().cameras;
}
BENCHMARK(BM_MinimapHeadless)->ArgName("map")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace rezo
