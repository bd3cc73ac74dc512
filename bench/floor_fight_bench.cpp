// A real floor's fight, headless: the floor scene built for a seed, the player walked along the
// navigation mesh into the first room that fights, whose doors close and robots wake; then whole
// frames (input, logic, physics, crowd, the null renderer's pass) while the player fires at the
// nearest robot. Robots and player are given life to outlast the run. Run:
//     taskset -c 0 build/default/rezo_bench --benchmark_filter=FloorFight --benchmark_repetitions=3
// REZO_FIGHT_SCRIPT=FILE writes the walk into the room, then 20 s of firing at the robots, as an
// input script for a whole-process run (bench/headless_speed.sh).
#include "bench/floor_run.h"

#include "game/enemies/enemy.h"
#include "game/scenes/floor_scenes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <limits>

namespace rezo::bench {
namespace {

// The fight measured has this many robots: the first seed whose first fighting room holds them.
constexpr size_t kFightRobots = 3;

// The live robot of `robots` nearest to the player, or null.
const Enemy* NearestRobot(const std::vector<Ref<Enemy>>& robots) {
    GameObject* player = GameObject::Find("Player");
    if (!player) return nullptr;
    const Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<Enemy>& ref : robots) {
        const Enemy* e = ref.get();
        if (!e || e->die || !e->gameObject().activeInHierarchy()) continue;
        const float d = glm::distance(e->transform().position(), player->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return best;
}

// The room's robots, found once: the benchmark's own look-ups stay out of the frame it times.
std::vector<Ref<Enemy>> Robots(RoomScript& room) {
    std::vector<Ref<Enemy>> out;
    for (const Ref<GameObject>& o : room.GetComponent<EnemiesGenerator>()->EnemiesInRoom()) {
        if (Enemy* e = o ? o->GetComponent<Enemy>() : nullptr) out.emplace_back(e);
    }
    return out;
}

void FireAtNearest(FloorRun& run, const std::vector<Ref<Enemy>>& robots) {
    const Enemy* robot = NearestRobot(robots);
    const Vec3 at = robot ? robot->transform().position() : Vec3(0);
    run.AimAt(robot ? &at : nullptr);
}

void BM_FloorFight(benchmark::State& state, const char* sceneName) {
    uint64_t seed = 1;
    for (;; ++seed) {
        if (seed > 50) return state.SkipWithError("no seed has a fight of three robots first");
        FloorRun probe(sceneName, seed);
        RoomScript* room = probe.Build() ? probe.FirstFightRoom() : nullptr;
        if (room && room->GetComponent<EnemiesGenerator>()->EnemiesInRoom().size() == kFightRobots) break;
    }
    FloorRun run(sceneName, seed);
    run.Build();
    RoomScript* room = run.FirstFightRoom();
    const std::vector<Ref<Enemy>> robots = Robots(*room);
    if (!run.WalkInto(*room)) return state.SkipWithError("could not walk into the fighting room");
    if (const char* path = std::getenv("REZO_FIGHT_SCRIPT")) {
        // The script as a player would play it: the robots die and the doors open again.
        for (int i = 0; i < 600; ++i) {
            FireAtNearest(run, robots);
            run.Step();
        }
        run.AimAt(nullptr);
        run.Step();
        return state.SkipWithError(run.WriteScript(path) ? "wrote the script; nothing measured"
                                                         : "cannot write the script");
    }
    int awake = 0;
    for (const Ref<Enemy>& e : robots) {
        e->life = e->totalLife = 1e9f;
        awake += e->gameObject().activeInHierarchy() ? 1 : 0;
    }
    Singleton::Instance().SetPlayerLife(1e9f);
    for (int i = 0; i < 30; ++i) run.Step();
    for (auto _ : state) {
        FireAtNearest(run, robots);
        run.Step();
    }
    state.counters["seed"] = static_cast<double>(seed);
    state.counters["robots"] = awake;
    state.counters["onFloor"] = run.OnFloor() ? 1 : 0;
}

BENCHMARK_CAPTURE(BM_FloorFight, Rezo, kRezoFloorSceneName)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_FloorFight, Rezo2, kRezo2FloorSceneName)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_FloorFight, Rezo3, kRezo3FloorSceneName)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace rezo::bench
