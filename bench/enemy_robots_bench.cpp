// Frame cost (logic and physics) of a fight room: 5 to 40 melee robots chasing a moving player on
// a baked navigation mesh, with their AI ticks, agents, bodies and contacts, at the game's frame
// time (1/30 s), with no bullets or with 30 enemy bullets kept in flight and the robots' burn and
// poison laid on again every second (per_robot: the frame's time over the robots); it fails if a
// robot leaves the room or dies (then it would not be the fight it says); and a mixed
// room, two of every enemy kind with 30 more bullets in flight. Run:
// taskset -c 0 build/default/rezo_bench --benchmark_filter='RobotFight|MixedRoom'
// (REZO_BENCH_FRAMES=N: exactly N frames a RobotFight case, see FixedFrames)
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/input/controls.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemies/enemy_robot_behavior.h"
#include "game/enemies/enemy_arm.h"
#include "game/core/game_controls.h"
#include "game/enemies/enemy_fly_behavior.h"
#include "game/player/bullet_behavior.h"
#include "game/templates/bullet_template.h"
#include "game/roster/enemy_roster.h"
#include "game/templates/enemies/robot_template.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace rezo {
namespace {

void BuildFightRoom(Scene&) {
    auto block = [](const char* name, Vec3 at, Vec3 size, const char* layer) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        o.SetLayer(LayerMask::NameToLayer(layer));
        o.AddComponent<BoxCollider>(size);
    };
    block("Floor", {0, -0.25f, 0}, {24, 0.5f, 24}, "Ground");
    block("WallN", {0, 1.25f, 12.5f}, {26, 2.5f, 1}, "Wall");
    block("WallS", {0, 1.25f, -12.5f}, {26, 2.5f, 1}, "Wall");
    block("WallE", {12.5f, 1.25f, 0}, {1, 2.5f, 26}, "Wall");
    block("WallW", {-12.5f, 1.25f, 0}, {1, 2.5f, 26}, "Wall");
    block("Cover", {0, 0.75f, 4}, {4, 1.5f, 1}, "Wall");
}

// Inside the fight room's walls: their inner faces stand 12 units from its middle.
bool InsideRoom(const Vec3& p) { return std::fabs(p.x) < 12 && std::fabs(p.z) < 12 && p.y > -0.5f; }

// Loads the fight room with its navigation mesh and a player that the benchmark moves by hand,
// standing at `playerAt` from the start: a kinematic body moved by its transform sweeps there, and
// a first move from the middle of the room would strike a robot in its way at the speed of a jump
// of five units in one step.
GameObject& OpenFightRoom(Runtime& runtime, Vec3 playerAt) {
    // The robots' templates read the game's bindings, which name its controls.
    ControlNames::Declare(GameControlNames());
    runtime.scenes().Register("Bench", 0, BuildFightRoom);
    runtime.scenes().LoadSceneImmediately("Bench");
    runtime.Step(1.0f / 60);
    NavMesh::Build(SceneManager::GetActiveScene(), LayerMask::GetMask("Ground", "Wall"));
    GameObject& player = GameObject::Create("Player");
    player.transform().SetPosition(playerAt);
    player.SetLayer(LayerMask::NameToLayer("Player"));
    RigidbodyDef def;
    def.isKinematic = true;
    def.useGravity = false;
    player.AddComponent<Rigidbody>(def);
    player.AddComponent<SphereCollider>(0.4f, Vec3(0, 0.8f, 0));
    return player;
}

// Thirty muzzles round the walls, each aiming across the room on its own line, with two enemy
// bullets each; Refill sends spent ones again so that `count` stay in flight.
struct BulletRing {
    std::vector<GameObject*> bullets;
    std::vector<BulletBehavior*> flights;
    explicit BulletRing(int muzzles) {
        const TemplateRef orb = EnemyBulletTemplate("EnemyOrb");
        for (int i = 0; i < muzzles; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(muzzles);
            GameObject& muzzle = GameObject::Create("BenchMuzzle");
            muzzle.transform().SetPosition({11 * std::cos(a), 1, 11 * std::sin(a)});
            muzzle.transform().SetRotation(
                Euler({0, 180 + 37 * static_cast<float>(i % 7) - 111 - glm::degrees(a) + 90, 0}));
            for (int k = 0; k < 2; ++k) {
                GameObject& b = Instantiate(*orb, muzzle.transform().position(), kIdentity);
                b.GetComponent<BulletBehavior>()->InitiealizeBullet(&muzzle.transform(), &muzzle.transform());
                bullets.push_back(&b);
                flights.push_back(b.GetComponent<BulletBehavior>());
            }
        }
    }
    int Refill(int count) {
        int flying = 0;
        for (size_t i = 0; i < bullets.size(); ++i) flying += bullets[i]->activeSelf() && flights[i]->activeBullet ? 1 : 0;
        for (GameObject* b : bullets) {
            if (flying >= count) break;
            if (b->activeSelf()) continue;
            b->SetActive(true);
            ++flying;
        }
        return flying;
    }
};

// The player's walk round the room, `t` seconds in (where it stands at 0 too).
Vec3 PlayerCircle(float t) { return {5 * std::cos(t * 0.5f), 0, 5 * std::sin(t * 0.5f)}; }

void BM_RobotFight(benchmark::State& state) {
    Runtime runtime;
    GameObject& player = OpenFightRoom(runtime, PlayerCircle(0));

    const int robots = static_cast<int>(state.range(0));
    const int bulletsInFlight = static_cast<int>(state.range(1));
    const TemplateRef robot = RobotTemplate();
    std::vector<EnemyRobotBehavior*> crowd;
    for (int i = 0; i < robots; ++i) {
        // Rings of up to ten, so forty still start apart.
        const float a = 6.2831853f * static_cast<float>(i % 10) / 10.0f + 0.3f * static_cast<float>(i / 10);
        const float r = 9.0f - 1.6f * static_cast<float>(i / 10);
        GameObject& o = Instantiate(*robot, Vec3(r * std::cos(a), 0, r * std::sin(a)), kIdentity);
        // Robots that bump hurt each other; they must outlive the run to be measured.
        auto* b = o.GetComponent<EnemyRobotBehavior>();
        b->life = b->totalLife = 1e9f;
        crowd.push_back(b);
    }
    std::unique_ptr<BulletRing> ring;
    if (bulletsInFlight > 0) ring = std::make_unique<BulletRing>(bulletsInFlight);
    constexpr float kFrame = 1.0f / 30;
    runtime.Step(kFrame);
    float t = 0;
    int frame = 0;
    double inFlight = 0;
    const EnemyRobotBehavior* escaped = nullptr;
    for (auto _ : state) {
        // The player circles the room, so the robots keep walking and bumping.
        t += kFrame;
        player.transform().SetPosition(PlayerCircle(t));
        if (ring) {
            inFlight += ring->Refill(bulletsInFlight);
            if (frame % 30 == 0) {
                for (EnemyRobotBehavior* b : crowd) {
                    b->Burned(0.01f, 3);
                    b->Poisoned(0.01f, 3);
                }
            }
        }
        ++frame;
        runtime.Step(kFrame);
        for (size_t i = 0; i < crowd.size() && !escaped; ++i) {
            if (!InsideRoom(crowd[i]->transform().position())) escaped = crowd[i];
        }
    }
    int alive = 0;
    for (EnemyRobotBehavior* r : FindObjectsOfType<EnemyRobotBehavior>()) alive += r->die ? 0 : 1;
    state.counters["robots_alive"] = alive;
    state.counters["bullets_in_flight"] = frame > 0 ? inFlight / frame : 0;
    state.counters["per_robot"] = benchmark::Counter(static_cast<double>(state.iterations()) * robots,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (escaped) {
        const Vec3 p = escaped->transform().position();
        char what[128];
        std::snprintf(what, sizeof what, "a robot left the room, to (%.1f, %.1f, %.1f)", static_cast<double>(p.x),
                      static_cast<double>(p.y), static_cast<double>(p.z));
        return state.SkipWithError(what);
    }
    if (alive < robots) return state.SkipWithError("a robot died");
}
// REZO_BENCH_FRAMES=N runs exactly N frames a case (for instruction counts that compare, say
// under callgrind, where the time-bound count of frames would vary from build to build).
void FixedFrames(benchmark::internal::Benchmark* b) {
    if (const char* n = std::getenv("REZO_BENCH_FRAMES"); n && std::atoi(n) > 0) b->Iterations(std::atoi(n));
}

BENCHMARK(BM_RobotFight)
    ->ArgsProduct({{5, 10, 20, 40}, {0, 30}})
    ->ArgNames({"robots", "bullets"})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FixedFrames);

// Two of every kind in the room, their life out of reach, and a ring of 30 enemy bullets kept in
// flight across it. The player is not tagged "Player", so the flyers bounce about the room
// instead of blowing up on it.
void BM_MixedRoom(benchmark::State& state) {
    Runtime runtime;
    GameObject& player = OpenFightRoom(runtime, PlayerCircle(0));

    int placed = 0;
    for (const auto& [kind, recipe] : AllEnemyTemplates()) {
        for (int copy = 0; copy < 2; ++copy, ++placed) {
            const float a = 6.2831853f * static_cast<float>(placed) / 14.0f;
            GameObject& o = Instantiate(*recipe, Vec3(9 * std::cos(a), 0, 9 * std::sin(a)), kIdentity);
            Enemy* e = o.GetComponent<Enemy>();
            e->life = e->totalLife = 1e9f;
        }
    }
    // Whenever fewer than 30 are in flight, a spent one goes again.
    BulletRing ring(30);
    runtime.Step(1.0f / 60);
    float t = 0;
    double inFlight = 0;
    int frames = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        player.transform().SetPosition(PlayerCircle(t));
        inFlight += ring.Refill(30);
        ++frames;
        runtime.Step(1.0f / 60);
    }
    int alive = 0;
    for (Enemy* e : FindObjectsOfType<Enemy>()) alive += e->gameObject().activeSelf() ? 1 : 0;
    state.counters["enemies_alive"] = alive;
    state.counters["bullets_in_flight"] = frames > 0 ? inFlight / frames : 0;
}
BENCHMARK(BM_MixedRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rezo
