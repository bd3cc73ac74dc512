// Frame cost (logic and physics) of a fight room: 8 melee robots chasing a moving player on a
// baked navigation mesh, with their AI ticks, agents, bodies and contacts. Run:
// taskset -c 0 build/default/rezo_bench --benchmark_filter=RobotFight
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemies/enemy_robot_behavior.h"
#include "game/templates/enemies/robot_template.h"

#include <benchmark/benchmark.h>

#include <cmath>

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

void BM_RobotFight(benchmark::State& state) {
    Runtime runtime;
    runtime.scenes().Register("Bench", 0, BuildFightRoom);
    runtime.scenes().LoadSceneImmediately("Bench");
    runtime.Step(1.0f / 60);
    NavMesh::Build(SceneManager::GetActiveScene(), LayerMask::GetMask("Ground", "Wall"));

    GameObject& player = GameObject::Create("Player");
    player.SetLayer(LayerMask::NameToLayer("Player"));
    RigidbodyDef def;
    def.isKinematic = true;
    def.useGravity = false;
    player.AddComponent<Rigidbody>(def);
    player.AddComponent<SphereCollider>(0.4f, Vec3(0, 0.8f, 0));

    const int robots = static_cast<int>(state.range(0));
    const TemplateRef robot = RobotTemplate();
    for (int i = 0; i < robots; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(robots);
        GameObject& o = Instantiate(*robot, Vec3(8 * std::cos(a), 0, 8 * std::sin(a)), kIdentity);
        // Robots that bump hurt each other; they must outlive the run to be measured.
        o.GetComponent<EnemyRobotBehavior>()->life = 1e9f;
    }
    runtime.Step(1.0f / 60);
    float t = 0;
    for (auto _ : state) {
        // The player circles the room, so the robots keep walking and bumping.
        t += 1.0f / 60;
        player.transform().SetPosition({5 * std::cos(t * 0.5f), 0, 5 * std::sin(t * 0.5f)});
        runtime.Step(1.0f / 60);
    }
    int alive = 0;
    for (EnemyRobotBehavior* r : FindObjectsOfType<EnemyRobotBehavior>()) alive += r->die ? 0 : 1;
    state.counters["robots_alive"] = alive;
}
BENCHMARK(BM_RobotFight)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rezo
