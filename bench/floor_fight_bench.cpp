// A real floor's fight, headless as `rezo --headless` runs it (no scene renderer): the floor
// scene built for a seed, the player walked along the navigation mesh into the first room that
// fights, whose doors close and enemies wake, then on among the three walking enemies nearest to
// it (robots, shooters, tanks: those that chase on the mesh; a flyer blows itself up on reaching
// the player) while the room's other enemies go back to sleep; then whole frames (input, logic,
// physics, crowd) while the player stands among them firing at the nearest. Enemies and player
// are given life to outlast the run. The run checks the fight it times, over the frames of
// closing in and the timed ones: every one of the three stays awake (alive, in the scene) and
// walks at least a unit, the player's shots hit them and theirs hit the player; else it fails.
// Counters: awake, moving, hits_dealt and hits_taken (frames in which an enemy's life or the
// player's fell). The seed: the first of the first few whose first fighting room holds just
// three walkers, else the one with the fewest enemies besides three walkers. Nothing of the
// layout is written down: the room, the way in and the enemies are found at run time. Run:
//     taskset -c 0 build/default/rezo_bench --benchmark_filter=FloorFight --benchmark_repetitions=3
// REZO_FIGHT_SCRIPT=FILE writes, instead, the fight as a player plays it (nobody's life raised,
// nobody sent to sleep: the walk in and among the walkers, then firing at the nearest enemy up to
// kScriptSeconds of game time) as an input script for a whole-process run
// (bench/headless_speed.sh), and the seed it needs to FILE.seed; a seed whose player would not
// live through it on the floor, or whose walkers do not all wake, is passed over.
// REZO_FIGHT_TRACE=FILE writes that run's trace too, which `rezo --headless --scene ... --seed N
// --script FILE --trace ...` gives again byte for byte.
#include "bench/floor_run.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_fly_behavior.h"
#include "game/player/player_movement.h"
#include "game/scenes/floor_scenes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace rezo::bench {
namespace {

// The fight measured has this many walking enemies awake.
constexpr size_t kFightEnemies = 3;
// Seeds looked through for the fight.
constexpr uint64_t kSeeds = 12;
// A whole-process script lasts this long (the script's run of headless_speed.sh).
constexpr double kScriptSeconds = 60.0;
// The player stops once the nearest of the fight's enemies is this near.
constexpr float kAmong = 2.5f;
// Frames of the fight before the timed ones: the enemies close in.
constexpr int kClosingFrames = 90;
// Life that outlasts the run, yet small enough that a float still shows every hit.
constexpr float kOutlasting = 1e6f;
// Each enemy of the fight walks at least this far in the run.
constexpr float kLeastWalk = 1.0f;

bool Walks(const Enemy& e) { return e.GetComponent<NavMeshAgent>() && !e.GetComponent<EnemyFlyBehavior>(); }
bool Alive(const Ref<Enemy>& e) { return e && !e->die && e->gameObject().activeInHierarchy(); }

// The live enemy of `enemies` nearest to the player, or null.
const Enemy* Nearest(FloorRun& run, const std::vector<Ref<Enemy>>& enemies) {
    GameObject* player = run.Player();
    if (!player) return nullptr;
    const Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<Enemy>& e : enemies) {
        if (!Alive(e)) continue;
        const float d = glm::distance(e->transform().position(), player->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = e.get();
        }
    }
    return best;
}

// The room's enemies, found once: the benchmark's own look-ups stay out of the frame it times.
std::vector<Ref<Enemy>> Enemies(RoomScript& room) {
    std::vector<Ref<Enemy>> out;
    for (const Ref<GameObject>& o : room.GetComponent<EnemiesGenerator>()->EnemiesInRoom()) {
        if (Enemy* e = o ? o->GetComponent<Enemy>() : nullptr) out.emplace_back(e);
    }
    return out;
}

void FireAtNearest(FloorRun& run, const std::vector<Ref<Enemy>>& enemies) {
    const Enemy* e = Nearest(run, enemies);
    const Vec3 at = e ? e->transform().position() : Vec3(0);
    run.AimAt(e ? &at : nullptr);
}

// What the fight's enemies and the player did, frame by frame.
class FightWatch {
public:
    explicit FightWatch(std::vector<Ref<Enemy>> enemies) : enemies_(std::move(enemies)) {
        for (const Ref<Enemy>& e : enemies_) {
            last_.push_back(e->transform().position());
            life_.push_back(e->life);
        }
        walked_.assign(enemies_.size(), 0);
        playerLife_ = Singleton::Instance().PlayerLife();
    }
    // After each frame.
    void Frame() {
        for (size_t i = 0; i < enemies_.size(); ++i) {
            const Enemy* e = enemies_[i].get();
            if (!e) continue;
            const Vec3 at = e->transform().position();
            walked_[i] += glm::length(Vec2(at.x - last_[i].x, at.z - last_[i].z));
            last_[i] = at;
            if (e->life < life_[i]) ++hitsDealt_;
            life_[i] = e->life;
        }
        const float playerLife = Singleton::Instance().PlayerLife();
        if (playerLife < playerLife_) ++hitsTaken_;
        playerLife_ = playerLife;
    }
    size_t awake() const { return static_cast<size_t>(std::count_if(enemies_.begin(), enemies_.end(), Alive)); }
    size_t moving() const {
        return static_cast<size_t>(std::count_if(walked_.begin(), walked_.end(), [](float w) { return w >= kLeastWalk; }));
    }
    // The live ones that have not walked kLeastWalk yet.
    std::vector<Ref<Enemy>> Unmoved() const {
        std::vector<Ref<Enemy>> out;
        for (size_t i = 0; i < enemies_.size(); ++i) {
            if (walked_[i] < kLeastWalk && Alive(enemies_[i])) out.push_back(enemies_[i]);
        }
        return out;
    }
    // A walker that died in the fight woke for it; the others must have walked.
    bool EachWalkedOrFell() const {
        for (size_t i = 0; i < enemies_.size(); ++i) {
            if (walked_[i] < kLeastWalk && Alive(enemies_[i])) return false;
        }
        return true;
    }
    int hitsDealt() const { return hitsDealt_; }
    int hitsTaken() const { return hitsTaken_; }
    // What the fight lacked; empty when every enemy stayed awake and walked and both sides hit.
    std::string Lack() const {
        const std::string of = " of " + std::to_string(enemies_.size());
        if (awake() < enemies_.size()) return "only " + std::to_string(awake()) + of + " enemies stayed awake";
        if (moving() < enemies_.size()) return "only " + std::to_string(moving()) + of + " enemies walked";
        if (hitsDealt_ == 0) return "the player's shots hit no enemy";
        if (hitsTaken_ == 0) return "no enemy hit the player";
        return "";
    }

private:
    std::vector<Ref<Enemy>> enemies_;
    std::vector<Vec3> last_;
    std::vector<float> life_, walked_;
    float playerLife_ = 0;
    int hitsDealt_ = 0, hitsTaken_ = 0;
};

// Walks the player, firing at the nearest enemy, to the nearest of the fight's enemies that has
// not walked yet, until each has (a sleeping one wakes as the player comes near) and the nearest
// is kAmong away; false if the way is lost, the fight is over or it takes too long.
bool WalkAmong(FloorRun& run, const std::vector<Ref<Enemy>>& enemies, FightWatch& watch, int maxFrames = 900) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        GameObject* player = run.Player();
        const Enemy* nearest = Nearest(run, enemies);
        if (!player || !nearest) return false;
        const Enemy* still = Nearest(run, watch.Unmoved());
        const Enemy* to = still ? still : nearest;
        if (!still && glm::distance(nearest->transform().position(), player->transform().position()) < kAmong) {
            run.SetMove({0, 0});
            return true;
        }
        if (!run.SteerToward(to->transform().position())) return false;
        FireAtNearest(run, enemies);
        run.Step();
        watch.Frame();
    }
    return false;
}

// The seeds in the order they are tried: those whose first fight holds just three walkers
// first, then the others with three walkers or more by the size of their first fight (ties by
// seed). Found once a scene.
const std::vector<uint64_t>& FightSeeds(const char* sceneName) {
    static std::map<std::string, std::vector<uint64_t>> found;
    if (auto it = found.find(sceneName); it != found.end()) return it->second;
    std::vector<std::pair<size_t, uint64_t>> bySize;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        FloorRun probe(sceneName, seed);
        RoomScript* room = probe.Build() ? probe.FirstFightRoom() : nullptr;
        if (!room) continue;
        const std::vector<Ref<Enemy>> enemies = Enemies(*room);
        const size_t walkers = std::count_if(enemies.begin(), enemies.end(), [](const Ref<Enemy>& e) { return Walks(*e); });
        if (walkers >= kFightEnemies) bySize.push_back({enemies.size() == kFightEnemies ? 0 : enemies.size(), seed});
    }
    std::sort(bySize.begin(), bySize.end());
    std::vector<uint64_t>& out = found[sceneName];
    for (const auto& [size, seed] : bySize) out.push_back(seed);
    return out;
}

// The `keep` walkers nearest to the player; the room's other enemies go back to sleep.
std::vector<Ref<Enemy>> KeepNearestWalkers(FloorRun& run, std::vector<Ref<Enemy>> enemies, size_t keep) {
    GameObject* player = run.Player();
    std::erase_if(enemies, [](const Ref<Enemy>& e) { return !Alive(e); });
    if (!player) return {};
    const Vec3 at = player->transform().position();
    std::sort(enemies.begin(), enemies.end(), [&](const Ref<Enemy>& a, const Ref<Enemy>& b) {
        if (Walks(*a) != Walks(*b)) return Walks(*a);
        return glm::distance(a->transform().position(), at) < glm::distance(b->transform().position(), at);
    });
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (i >= keep || !Walks(*enemies[i])) enemies[i]->gameObject().SetActive(false);
    }
    std::erase_if(enemies, [](const Ref<Enemy>& e) { return !e->gameObject().activeSelf(); });
    return enemies;
}

// Writes the script of a fight as a player would play it (the enemies may die and the doors open
// again), if the player lives through it on the floor and every walker of the room wakes.
bool WriteFightScript(const char* sceneName, uint64_t seed, const std::string& path) {
    const char* tracePath = std::getenv("REZO_FIGHT_TRACE");
    FloorRun run(sceneName, seed, nullptr, nullptr, tracePath ? tracePath : "");
    if (!run.Build()) return false;
    RoomScript* room = run.FirstFightRoom();
    if (!room) return false;
    const std::vector<Ref<Enemy>> enemies = Enemies(*room);
    std::vector<Ref<Enemy>> walkers;
    for (const Ref<Enemy>& e : enemies) {
        if (Walks(*e)) walkers.push_back(e);
    }
    if (!run.WalkInto(*room)) return false;
    run.Step();
    FightWatch watch(walkers);
    if (!WalkAmong(run, walkers, watch)) return false;
    while (FloorRun::Seconds() < kScriptSeconds) {
        FireAtNearest(run, enemies);
        run.Step();
        watch.Frame();
        if (!run.OnFloor() || Singleton::Instance().PlayerLife() <= 0) return false;
    }
    if (watch.hitsDealt() == 0 || !watch.EachWalkedOrFell()) return false;
    run.AimAt(nullptr);
    run.Step();
    if (!run.WriteScript(path)) return false;
    FILE* f = std::fopen((path + ".seed").c_str(), "w");
    return f && std::fprintf(f, "%llu\n", static_cast<unsigned long long>(seed)) > 0 && std::fclose(f) == 0;
}

void BM_FloorFight(benchmark::State& state, const char* sceneName) {
    const std::vector<uint64_t>& seeds = FightSeeds(sceneName);
    if (seeds.empty()) return state.SkipWithError("no seed has a first fight of three walking enemies");
    if (const char* path = std::getenv("REZO_FIGHT_SCRIPT")) {
        for (uint64_t seed : seeds) {
            if (WriteFightScript(sceneName, seed, path)) return state.SkipWithError("wrote the script; nothing measured");
        }
        return state.SkipWithError("no seed's fight could be written as a script");
    }
    const uint64_t seed = seeds.front();
    FloorRun run(sceneName, seed);
    if (!run.Build()) return state.SkipWithError("the floor did not assemble");
    RoomScript* room = run.FirstFightRoom();
    const std::vector<Ref<Enemy>> all = Enemies(*room);
    if (!run.WalkInto(*room)) return state.SkipWithError("could not walk into the fighting room");
    // The enemies wake as the doors close; a frame later they are all up.
    run.Step();
    const std::vector<Ref<Enemy>> enemies = KeepNearestWalkers(run, all, kFightEnemies);
    if (enemies.size() < kFightEnemies) return state.SkipWithError("fewer than three walking enemies woke");
    for (const Ref<Enemy>& e : enemies) e->life = e->totalLife = kOutlasting;
    if (GameObject* player = run.Player()) player->GetComponent<PlayerMovement>()->vida = kOutlasting;
    Singleton::Instance().SetPlayerLife(kOutlasting);
    FightWatch watch(enemies);
    if (!WalkAmong(run, enemies, watch)) return state.SkipWithError("could not walk among the enemies");
    for (int i = 0; i < kClosingFrames; ++i) {
        FireAtNearest(run, enemies);
        run.Step();
        watch.Frame();
    }
    for (auto _ : state) {
        FireAtNearest(run, enemies);
        run.Step();
        watch.Frame();
    }
    state.counters["seed"] = static_cast<double>(seed);
    state.counters["awake"] = static_cast<double>(watch.awake());
    state.counters["moving"] = static_cast<double>(watch.moving());
    state.counters["hits_dealt"] = watch.hitsDealt();
    state.counters["hits_taken"] = watch.hitsTaken();
    if (!run.OnFloor()) return state.SkipWithError("the run left the floor");
    if (!FloorRun::DoorsClosed(*room)) return state.SkipWithError("the room's doors opened");
    if (const std::string lack = watch.Lack(); !lack.empty()) return state.SkipWithError(lack.c_str());
}

BENCHMARK_CAPTURE(BM_FloorFight, Rezo, kRezoFloorSceneName)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_FloorFight, Rezo2, kRezo2FloorSceneName)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_FloorFight, Rezo3, kRezo3FloorSceneName)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace rezo::bench
