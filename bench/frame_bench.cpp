// Per-frame costs of the object model: Update dispatch over many behaviours and resumption of
// many waiting routines. Run: build/default/rezo_bench (pin to one core with taskset -c 0).
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

#include <benchmark/benchmark.h>

namespace rezo {
namespace {

class Spinner : public Behaviour {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

class Waiter : public Behaviour {
public:
    int resumes = 0;
    Routine Loop() {
        for (;;) {
            co_await Wait::NextFrame();
            ++resumes;
        }
    }
};

void BM_UpdateDispatch(benchmark::State& state) {
    Runtime runtime;
    runtime.scenes().Register("Bench", 0, [](Scene&) {});
    runtime.scenes().LoadSceneImmediately("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("Spinner").AddComponent<Spinner>();
    Time::SetFixedDeltaTime(1000);  // no physics steps: Update, LateUpdate and the frame's bookkeeping
    runtime.Step(1.0f / 30);
    for (auto _ : state) runtime.Step(1.0f / 30);
    state.counters["per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    Runtime runtime;
    runtime.scenes().Register("Bench", 0, [](Scene&) {});
    runtime.scenes().LoadSceneImmediately("Bench");
    const int count = static_cast<int>(state.range(0));
    Waiter& host = GameObject::Create("Host").AddComponent<Waiter>();
    host.SetEnabled(false);  // only the routines cost anything
    for (int i = 0; i < count; ++i) host.StartCoroutine(host.Loop());
    Time::SetFixedDeltaTime(1000);
    runtime.Step(1.0f / 30);
    for (auto _ : state) runtime.Step(1.0f / 30);
    state.counters["per_routine"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rezo
