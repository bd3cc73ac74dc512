// A real floor's fight, headless: the floor scene built for a seed, the player walked along the
// navigation mesh into the first room that fights, whose doors close and robots wake; then whole
// frames (input, logic, physics, crowd, the null renderer's pass) while the player fires at the
// nearest robot. The fight has three robots awake that stay in it (a flyer blows itself up on
// reaching the player): the first seed of the first few whose first fighting room holds just
// three of those; a floor whose first rooms all hold more (the later floors) takes the seed with
// the fewest and sends all but the three nearest the player back to sleep as the doors close.
// Robots and player are given life to outlast the run. Nothing of the layout is written down: the
// room, the way in and the robots are found at run time. Run:
//     taskset -c 0 build/default/rezo_bench --benchmark_filter=FloorFight --benchmark_repetitions=3
// REZO_FIGHT_SCRIPT=FILE writes the walk into the room, then firing at its robots up to
// kScriptSeconds of game time, as an input script for a whole-process run
// (bench/headless_speed.sh), and the seed it needs to FILE.seed; a seed whose player would not
// live through it on the floor is passed over.
#include "bench/floor_run.h"

#include "game/enemies/enemy.h"
#include "game/enemies/enemy_fly_behavior.h"
#include "game/player/player_movement.h"
#include "game/scenes/floor_scenes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace rezo::bench {
namespace {

// The fight measured has this many robots awake.
constexpr size_t kFightRobots = 3;
// Seeds looked through for the fight.
constexpr uint64_t kSeeds = 12;
// A whole-process script lasts this long (the script's run of headless_speed.sh).
constexpr double kScriptSeconds = 60.0;

// The live robot of `robots` nearest to the player, or null.
const Enemy* NearestRobot(FloorRun& run, const std::vector<Ref<Enemy>>& robots) {
    GameObject* player = run.Player();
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

size_t Awake(const std::vector<Ref<Enemy>>& robots) {
    size_t n = 0;
    for (const Ref<Enemy>& e : robots) n += (e && !e->die && e->gameObject().activeInHierarchy()) ? 1 : 0;
    return n;
}

void FireAtNearest(FloorRun& run, const std::vector<Ref<Enemy>>& robots) {
    const Enemy* robot = NearestRobot(run, robots);
    const Vec3 at = robot ? robot->transform().position() : Vec3(0);
    run.AimAt(robot ? &at : nullptr);
}

bool Stays(const Enemy& e) { return !e.GetComponent<EnemyFlyBehavior>(); }

// The seeds in the order they are tried: those whose first fight holds just three robots that
// stay first, then the others with three or more by the size of their first fight (ties by seed).
std::vector<uint64_t> FightSeeds(const char* sceneName) {
    std::vector<std::pair<size_t, uint64_t>> bySize;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        FloorRun probe(sceneName, seed);
        RoomScript* room = probe.Build() ? probe.FirstFightRoom() : nullptr;
        if (!room) continue;
        const std::vector<Ref<Enemy>> robots = Robots(*room);
        const size_t staying = std::count_if(robots.begin(), robots.end(), [](const Ref<Enemy>& e) { return Stays(*e); });
        const size_t all = room->GetComponent<EnemiesGenerator>()->EnemiesInRoom().size();
        if (staying >= kFightRobots) bySize.push_back({all == kFightRobots ? 0 : all, seed});
    }
    std::sort(bySize.begin(), bySize.end());
    std::vector<uint64_t> out;
    for (const auto& [size, seed] : bySize) out.push_back(seed);
    return out;
}

// All but the `keep` robots that stay nearest to the player go back to sleep.
void KeepNearest(FloorRun& run, std::vector<Ref<Enemy>>& robots, size_t keep) {
    GameObject* player = run.Player();
    std::erase_if(robots, [](const Ref<Enemy>& e) { return !e || !e->gameObject().activeInHierarchy(); });
    if (!player || robots.size() <= keep) return;
    const Vec3 at = player->transform().position();
    std::sort(robots.begin(), robots.end(), [&](const Ref<Enemy>& a, const Ref<Enemy>& b) {
        if (Stays(*a) != Stays(*b)) return Stays(*a);
        return glm::distance(a->transform().position(), at) < glm::distance(b->transform().position(), at);
    });
    for (size_t i = keep; i < robots.size(); ++i) robots[i]->gameObject().SetActive(false);
    robots.resize(keep);
}

// Writes the script of a fight as a player would play it (the robots may die and the doors open
// again), if the player lives through it on the floor.
bool WriteFightScript(const char* sceneName, uint64_t seed, const std::string& path) {
    FloorRun run(sceneName, seed);
    if (!run.Build()) return false;
    RoomScript* room = run.FirstFightRoom();
    if (!room) return false;
    const std::vector<Ref<Enemy>> robots = Robots(*room);
    if (!run.WalkInto(*room)) return false;
    while (Time::timeAsDouble() < kScriptSeconds) {
        FireAtNearest(run, robots);
        run.Step();
        if (!run.OnFloor() || Singleton::Instance().PlayerLife() <= 0) return false;
    }
    run.AimAt(nullptr);
    run.Step();
    if (!run.WriteScript(path)) return false;
    FILE* f = std::fopen((path + ".seed").c_str(), "w");
    return f && std::fprintf(f, "%llu\n", static_cast<unsigned long long>(seed)) > 0 && std::fclose(f) == 0;
}

void BM_FloorFight(benchmark::State& state, const char* sceneName) {
    const std::vector<uint64_t> seeds = FightSeeds(sceneName);
    if (seeds.empty()) return state.SkipWithError("no seed has a fight of three robots or more");
    if (const char* path = std::getenv("REZO_FIGHT_SCRIPT")) {
        for (uint64_t seed : seeds) {
            if (WriteFightScript(sceneName, seed, path)) return state.SkipWithError("wrote the script; nothing measured");
        }
        return state.SkipWithError("no seed's fight could be written as a script");
    }
    const uint64_t seed = seeds.front();
    FloorRun run(sceneName, seed);
    run.Build();
    RoomScript* room = run.FirstFightRoom();
    std::vector<Ref<Enemy>> robots = Robots(*room);
    if (!run.WalkInto(*room)) return state.SkipWithError("could not walk into the fighting room");
    // The robots wake as the doors close; a frame later they are all up.
    run.Step();
    KeepNearest(run, robots, kFightRobots);
    for (const Ref<Enemy>& e : robots) e->life = e->totalLife = 1e9f;
    if (GameObject* player = run.Player()) player->GetComponent<PlayerMovement>()->vida = 1e9f;
    Singleton::Instance().SetPlayerLife(1e9f);
    for (int i = 0; i < 30; ++i) run.Step();
    for (auto _ : state) {
        FireAtNearest(run, robots);
        run.Step();
    }
    state.counters["seed"] = static_cast<double>(seed);
    state.counters["robots"] = static_cast<double>(Awake(robots));
    state.counters["onFloor"] = run.OnFloor() ? 1 : 0;
    state.counters["doorsClosed"] = FloorRun::DoorsClosed(*room) ? 1 : 0;
}

BENCHMARK_CAPTURE(BM_FloorFight, Rezo, kRezoFloorSceneName)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_FloorFight, Rezo2, kRezo2FloorSceneName)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_FloorFight, Rezo3, kRezo3FloorSceneName)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace rezo::bench
