// The cost of drawing a floor: 20 rooms of floors and walls (statically batched), 60 animated
// characters, 40 particle systems and 30 bullets with trails, drawn at 1280x720 into an
// offscreen GL context. Run on the software rasteriser with two threads:
//     SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 build/default/rezo_bench --benchmark_filter=Render
// (seed 1; LP_NUM_THREADS=2 for the figures of the notes)
// "GameView" looks at a couple of rooms from the game's camera height; "WholeFloor" pulls back
// until every room is in view. "RealFloor" draws the game's own floor scenes (seeded, built as
// the game builds them, the HUD on top): through the game's camera where the player stands
// (view 1), or from above the whole floor (view 0), the 3-D scene at a render scale of 100, 75 or
// 50 % of the frame's width and height. Each case checks that it drew the floor: enough draws and
// triangles, and a frame whose pixels are nearly all the floor's rather than the clear colour; it
// fails otherwise. REZO_BENCH_SHOT=DIR writes each case's picture to DIR; REZO_BENCH_FRAMES=N
// measures exactly N frames (for an instruction count under callgrind, run twice with two N: the
// difference over the difference of N is one frame's).
#include "engine/anim/animator.h"
#include "engine/content/json_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/math/vector_math.h"
#include "engine/app/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_scale.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/static_batching.h"
#include "engine/render/trail_renderer.h"
#include "bench/floor_run.h"
#include "game/scenes/floor_scenes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

namespace rezo {
namespace {

// CPU seconds used by every thread of the process (the rasteriser's threads included).
double ProcessCpuSeconds() {
    // The counters run from the start of the process, so a caller takes one reading before its
    // loop and one after and uses the difference.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // User and system time are added, whole seconds and microseconds apart: 1 s and 250000 us give
    // 1.25.
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Rooms stand five to a row in four rows. Characters and effects are multiples of kRooms, so each
// room gets three characters and two effects; the 30 bullets put two in rooms 0 to 9 and one in
// the others.
constexpr int kRooms = 20, kCharacters = 60, kParticleSystems = 40, kBullets = 30;
// Outer wall faces lie 6.25 from a room's centre, so a spacing of 14 leaves a gap of 1.5 between
// neighbouring rooms.
constexpr float kRoomSpacing = 14;

// Moves a bullet in a circle so its trail keeps growing and dropping points.
class Orbit : public Behaviour {
public:
    Vec3 centre{0};
    // Speed and angle are in degrees: 180 per second makes a full circle in two seconds.
    float radius = 3, speed = 180, angle = 0;

protected:
    void Update() override {
        angle += speed * Time::deltaTime();
        // Degrees to radians, as std::sin and std::cos expect.
        const float a = angle * 0.0174533f;
        transform().SetPosition(centre + Vec3(std::sin(a) * radius, 1, std::cos(a) * radius));
    }
};

// Builds the walk cycle from inline JSON. The curve paths must match the child names that
// BuildFloor gives a character, or the limbs have nothing to drive them. Each curve starts and
// ends on the same value, so repeating the clip makes no jump, and each arm swings against the leg
// on its side.
std::shared_ptr<AnimatorController> WalkController() {
    JsonReader r = JsonReader::Parse(R"({
      "clips": [{"name": "Walk", "length": 0.6, "curves": [
        {"path": "LegL", "property": "localEulerAngles.x", "times": [0, 0.3, 0.6], "values": [30, -30, 30]},
        {"path": "LegR", "property": "localEulerAngles.x", "times": [0, 0.3, 0.6], "values": [-30, 30, -30]},
        {"path": "ArmL", "property": "localEulerAngles.x", "times": [0, 0.3, 0.6], "values": [-25, 25, -25]},
        {"path": "ArmR", "property": "localEulerAngles.x", "times": [0, 0.3, 0.6], "values": [25, -25, 25]},
        {"path": "Body", "property": "localPosition.y", "times": [0, 0.15, 0.3], "values": [1.0, 1.06, 1.0]}]}],
      "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}]})",
                                     "bench.json");
    return AnimatorController::Read(r, "bench");
}

// Fills the scene with the fixed load that RunFloor measures: rooms first, then characters,
// effects, bullets and the light. Nothing here is random, so each run draws the same layout.
// Meshes and materials are made once and shared by the objects that use them.
void BuildFloor(Scene& scene) {
    auto floorMat = MakeMaterial("Rezo/Lit", Color(0.5f, 0.5f, 0.58f));
    floorMat->SetMainTexture(Texture::Checker(64, 8, Color(0.9f, 0.9f, 0.9f), Color(0.7f, 0.7f, 0.75f)));
    auto wallMat = MakeMaterial("Rezo/Lit", Color(0.4f, 0.36f, 0.45f));
    auto propMat = MakeMaterial("Rezo/Lit", Color(0.6f, 0.5f, 0.3f));
    auto box = std::make_shared<Mesh>(Primitives::Box());
    auto plane = std::make_shared<Mesh>(Primitives::Plane(1, 1, 4));
    auto pillar = std::make_shared<Mesh>(Primitives::Cylinder(0.4f, 2.5f, 12));
    // Each room is batched on its own, as a floor's room modules are, so rooms out of view cull.
    for (int i = 0; i < kRooms; ++i) {
        GameObject& room = scene.CreateGameObject("Room");
        // Column is i % 5 and row is i / 5: room 7 lands in column 2, row 1, at (28, 0, 14).
        const Vec3 c{static_cast<float>(i % 5) * kRoomSpacing, 0, static_cast<float>(i / 5) * kRoomSpacing};
        // The room object itself stays at the origin; each part gets a world position offset from
        // the centre c.
        auto part = [&](const MeshRef& mesh, const MaterialRef& m, const Vec3& at, const Vec3& size) {
            GameObject& o = GameObject::CreateChild("Part", room.transform());
            o.transform().SetPosition(c + at);
            o.transform().SetLocalScale(size);
            o.AddComponent<MeshRenderer>(mesh, m);
        };
        part(plane, floorMat, {0, 0, 0}, {12, 1, 12});
        // Walls with a doorway in the middle of each side.
        for (int side = 0; side < 4; ++side) {
            // Sides 0 and 1 run along x at z = 6 and -6; sides 2 and 3 run along z at x = 6 and
            // -6.
            const bool alongX = side < 2;
            const float s = side % 2 == 0 ? 6.0f : -6.0f;
            // Each side is two pieces 4.5 long centred 3.75 from the middle, so they cover 1.5 to
            // 6 on either hand and leave a doorway 3 wide.
            for (float off : {-3.75f, 3.75f}) {
                const Vec3 at = alongX ? Vec3(off, 1.25f, s) : Vec3(s, 1.25f, off);
                part(box, wallMat, at, alongX ? Vec3(4.5f, 2.5f, 0.5f) : Vec3(0.5f, 2.5f, 4.5f));
            }
        }
        for (const Vec3& p :
             {Vec3(-3, 1.25f, -3), Vec3(3, 1.25f, -3), Vec3(-3, 1.25f, 3), Vec3(3, 1.25f, 3)}) {
            part(pillar, wallMat, p, Vec3(1));
        }
        // The height of each prop is half its size, which rests it on the floor.
        part(box, propMat, {1.5f, 0.4f, -1.5f}, Vec3(0.8f));
        part(box, propMat, {-2, 0.3f, 1}, Vec3(0.6f));
        // Combining comes last, when all 15 parts of the room hang under it; they use three
        // materials.
        StaticBatching::Combine(room);
    }

    auto suit = MakeMaterial("Rezo/Lit", Color(0.85f, 0.3f, 0.2f));
    auto flash = MakeMaterial("Rezo/RimGlow", Color::white);
    auto controller = WalkController();
    auto torso = std::make_shared<Mesh>(Primitives::Capsule(0.3f, 1.0f, 12));
    auto limb = std::make_shared<Mesh>(Primitives::Capsule(0.1f, 0.6f, 8));
    auto head = std::make_shared<Mesh>(Primitives::Sphere(0.25f, 12, 8));
    for (int i = 0; i < kCharacters; ++i) {
        GameObject& ch = scene.CreateGameObject("Character");
        const int room = i % kRooms;
        // The first 20 characters stand at x offset -2, the next 20 at 0 and the last 20 at 2.
        // Character 47 is in room 7 at x = 28 + 2 = 30, z = 14.
        ch.transform().SetPosition(
            {static_cast<float>(room % 5) * kRoomSpacing + static_cast<float>(i / kRooms) * 2 - 2, 0,
             static_cast<float>(room / 5) * kRoomSpacing});
        Transform& body = GameObject::CreateChild("Body", ch.transform()).transform();
        // The same height as the first key of the clip's Body curve, so the body does not jump
        // when the animation starts.
        body.SetLocalPosition({0, 1, 0});
        // Bones are direct children of the character because the clip's paths are bare names with
        // no slash.
        auto bone = [&](const char* name, const Vec3& at) -> Transform& {
            Transform& t = GameObject::CreateChild(name, ch.transform()).transform();
            t.SetLocalPosition(at);
            return t;
        };
        Transform& legL = bone("LegL", {-0.15f, 0.75f, 0});
        Transform& legR = bone("LegR", {0.15f, 0.75f, 0});
        Transform& armL = bone("ArmL", {-0.4f, 1.4f, 0});
        Transform& armR = bone("ArmR", {0.4f, 1.4f, 0});
        auto& skin = ch.AddComponent<SkinnedMeshRenderer>();
        skin.SetSharedMaterials({suit, flash});
        // Shifts the limb mesh below its bone, so the bone's origin sits at the hip or shoulder
        // and a rotation swings the limb from there, not about its middle.
        const Mat4 down = glm::translate(Mat4(1), Vec3(0, -0.35f, 0));
        skin.AddPart(body, torso, glm::translate(Mat4(1), Vec3(0, 0.3f, 0)));
        skin.AddPart(body, head, glm::translate(Mat4(1), Vec3(0, 1.05f, 0)));
        for (Transform* t : {&legL, &legR, &armL, &armR}) skin.AddPart(*t, limb, down);
        // The Animator goes on after the children its clip names have been created.
        ch.AddComponent<Animator>(controller);
    }
    for (int i = 0; i < kParticleSystems; ++i) {
        GameObject& o = scene.CreateGameObject("Effect");
        const int room = i % kRooms;
        // Effects 0 to 19 stand at z offset 3 and 20 to 39 at -3, so the two in a room do not
        // overlap.
        o.transform().SetPosition(
            {static_cast<float>(room % 5) * kRoomSpacing + 3, 0.2f,
             static_cast<float>(room / 5) * kRoomSpacing + (i < kRooms ? 3.0f : -3.0f)});
        // A pitch of -90 turns the forward axis straight up, the reverse of the +90 that points
        // the overview camera down in RunRealFloor.
        o.transform().SetRotation(Euler({-90, 0, 0}));
        auto& p = o.AddComponent<ParticleSystem>();
        // At 30 particles a second living 0.8 s on average, a system settles at about 24 alive, or
        // some 960 over all 40.
        p.rateOverTime = 30;
        p.startLifetime = MinMax(0.6f, 1.0f);
        p.startSpeed = MinMax(1, 2.5f);
        p.startSize = MinMax(0.2f, 0.4f);
        p.startColor = Color(1, 0.6f, 0.2f);
        p.colorOverLifeEnd = Color(1, 1, 1, 0);
    }
    auto bulletMesh = std::make_shared<Mesh>(Primitives::Sphere(0.12f, 8, 6));
    auto bulletMat = MakeMaterial("Rezo/Unlit", Color(0.6f, 1, 1));
    for (int i = 0; i < kBullets; ++i) {
        GameObject& b = scene.CreateGameObject("Bullet");
        b.AddComponent<MeshRenderer>(bulletMesh, bulletMat);
        auto& trail = b.AddComponent<TrailRenderer>();
        // At the orbit's 180 degrees a second, 0.3 s of trail covers 54 degrees of the circle.
        trail.time = 0.3f;
        auto& orbit = b.AddComponent<Orbit>();
        const int room = i % kRooms;
        orbit.centre = {static_cast<float>(room % 5) * kRoomSpacing, 0,
                        static_cast<float>(room / 5) * kRoomSpacing};
        // Spreads the starting points: bullets 0 and 20 share room 0 and start 740 degrees apart,
        // which is 20 on the circle, a gap they keep because their speeds are equal.
        orbit.angle = static_cast<float>(i) * 37;
    }
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Euler({50, -30, 0}));
    sun.AddComponent<Light>();
}

// Measures the synthetic floor: opens the window, loads the scene through a Runtime, warms up,
// then times one step and one drawn frame per iteration. wholeFloor only changes the camera.
void RunFloor(benchmark::State& state, bool wholeFloor) {
    // The last argument 0 keeps a driver already set in the environment. This must come before
    // OpenWindow, which needs the choice made.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    // REZO_BENCH_WIDTH replaces the default width, and the height follows at 16:9, rounded down:
    // 1366 gives 768.
    const int bw = std::getenv("REZO_BENCH_WIDTH") ? std::atoi(std::getenv("REZO_BENCH_WIDTH")) : 1280,
              bh = bw * 9 / 16;
    auto window = OpenWindow({"bench", bw, bh, false}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Screen::SetSize(bw, bh);
    {
        // The inner scope destroys the renderer and its GL device while the window is still open.
        Runtime runtime;
        SceneRenderer renderer(MakeGlRenderDevice());
        runtime.AddSystem(window.get());
        runtime.AddSystem(&renderer);
        runtime.scenes().Register("Floor", 0, [&](Scene& scene) {
            BuildFloor(scene);
            GameObject& cam = scene.CreateGameObject("Camera");
            Camera& c = cam.AddComponent<Camera>();
            if (wholeFloor) {
                // Centred on the grid's x range of 0 to 56; from height 70 a pitch of 58 degrees
                // meets the ground near z = 14.
                cam.transform().SetPosition({28, 70, -30});
                cam.transform().SetRotation(Euler({58, 0, 0}));
            } else {
                // Aimed at room 6, centred on (14, 0, 14): from height 13 a pitch of 50 degrees
                // reaches about 11 further along z.
                cam.transform().SetPosition({14, 13, 3});
                cam.transform().SetRotation(Euler({50, 0, 0}));
                c.fieldOfView = 55;
            }
        });
        runtime.scenes().LoadSceneImmediately("Floor");
        std::vector<uint8_t> pixel;
        // Ten untimed steps keep loading and first-frame work out of the figures.
        for (int i = 0; i < 10; ++i) runtime.Step(1.0f / 30);
        const double cpuStart = ProcessCpuSeconds();
        for (auto _ : state) {
            // A fixed step moves the scene equally far per iteration, however fast the machine is.
            runtime.Step(1.0f / 30);
            renderer.device().ReadPixels(1, 1, pixel);  // waits for the frame to be finished
        }
        // Load on the machine stretches the wall time; the CPU time of all threads does not.
        state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpuStart) * 1000.0 /
                                               static_cast<double>(std::max<int64_t>(state.iterations(), 1));
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
        // The runtime was given plain pointers, and the renderer, declared later, is destroyed
        // before it, so both systems are taken out first.
        runtime.RemoveSystem(&renderer);
        runtime.RemoveSystem(window.get());
    }
}

// The share of a frame's pixels that are not the window's clear colour.
double DrawnShare(const std::vector<uint8_t>& rgba) {
    const size_t pixels = rgba.size() / 4;
    size_t drawn = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &rgba[i * 4];
        // The clear colour (0.06, 0.07, 0.10) in bytes, give or take one.
        if (std::abs(p[0] - 15) > 1 || std::abs(p[1] - 18) > 1 || std::abs(p[2] - 26) > 1) ++drawn;
    }
    return pixels ? static_cast<double>(drawn) / static_cast<double>(pixels) : 0.0;
}

// Puts the render scale back however the case ends.
struct ScaleForCase {
    explicit ScaleForCase(float scale) { RenderScale::Set(scale); }
    ~ScaleForCase() { RenderScale::Set(RenderScale::kMaximum); }
};

void RunRealFloor(benchmark::State& state) {
    static const char* const kFloors[] = {kRezoFloorSceneName, kRezo2FloorSceneName, kRezo3FloorSceneName};
    const char* sceneName = kFloors[state.range(0)];
    const bool overview = state.range(1) == 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = OpenWindow({"bench", 1280, 720, false}, error);
    if (!window) return state.SkipWithError(error.c_str());
    {
        bench::FloorRun run(sceneName, 1, MakeGlRenderDevice(), window.get());
        if (!run.Build()) return state.SkipWithError("the floor did not assemble");
        // After the game's own set-up, which applies the player's settings (the default scale).
        const ScaleForCase scale(static_cast<float>(state.range(2)) / 100.0f);
        // The loading screen lifts and the camera settles on the player.
        for (int i = 0; i < 90; ++i) run.Step();
        if (overview) {
            Bounds all;
            bool first = true;
            for (const auto& batch : StaticBatching::Batches()) {
                if (first) all = batch->bounds;
                else all.Encapsulate(batch->bounds);
                first = false;
            }
            Camera* game = Camera::main();
            GameObject& cam = GameObject::Create("Overview");
            Camera& c = cam.AddComponent<Camera>();
            c.fieldOfView = 50;
            c.farClipPlane = 1000;
            // High enough over the middle that the whole floor fits the view both ways: 50 degrees
            // high, and as wide as the 16:9 frame makes that.
            const float tanHalfHigh = std::tan(glm::radians(25.0f));
            const float tanHalfWide = tanHalfHigh * 16.0f / 9.0f;
            const float height = std::max(all.extents.x / tanHalfWide, all.extents.z / tanHalfHigh) + 10;
            cam.transform().SetPosition(all.center + Vec3(0, height, 0));
            cam.transform().SetRotation(Euler({90, 0, 0}));
            // From that height every surface lies past the fog's end; without fog the picture is the
            // floor itself (the pixels shaded are the same either way).
            RenderSettings::Get().fog = false;
            if (game) {
                c.depth = game->depth;
                cam.SetTag(game->tag());
                game->SetEnabled(false);
            }
            run.Step();
        }
        // REZO_BENCH_SHOT=DIR keeps the frame drawn before the measured ones (the same in every run)
        // as DIR/floor<N>-view<V>.png, so a change to the drawing can be checked against its picture.
        if (const char* dir = std::getenv("REZO_BENCH_SHOT")) {
            ScreenCapture capture(run.renderer().device());
            capture.Draw();
            std::string failure;
            const std::string path = std::string(dir) + "/floor" + std::to_string(state.range(0)) + "-view" +
                                     std::to_string(state.range(1)) + "-scale" + std::to_string(state.range(2)) +
                                     ".png";
            if (!capture.WritePng(path, failure)) state.SkipWithError(failure.c_str());
        }
        std::vector<uint8_t> pixel;
        const double cpuStart = ProcessCpuSeconds();
        for (auto _ : state) {
            run.Step();
            run.renderer().device().ReadPixels(1, 1, pixel);  // waits for the frame to be finished
        }
        state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpuStart) * 1000.0 /
                                               static_cast<double>(std::max<int64_t>(state.iterations(), 1));
        const RenderStats& stats = run.renderer().stats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        std::vector<uint8_t> frame;
        const double drawn = run.renderer().device().ReadPixels(1280, 720, frame) ? DrawnShare(frame) : 0.0;
        state.counters["drawn_share"] = drawn;
        state.counters["scene_width"] = stats.sceneWidth;
        if (stats.sceneWidth != RenderScale::Scaled(1280))
            return state.SkipWithError("the scene was not drawn at the case's render scale");
        // A floor through either camera is tens of draws of thousands of triangles; through the
        // game's camera it fills the frame (the HUD's panels lie over it), from above it is a
        // shape of rooms and halls on the clear colour.
        const double least = overview ? 0.1 : 0.9;
        if (stats.drawCalls < 20 || stats.triangles < 5000 || drawn < least)
            state.SkipWithError("the frame did not show the floor (too few draws or triangles, or clear pixels)");
    }
}
// Two seconds of frames, or exactly REZO_BENCH_FRAMES of them.
benchmark::internal::Benchmark* Measured(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    const char* frames = std::getenv("REZO_BENCH_FRAMES");
    if (frames && std::atoi(frames) > 0) return b->Iterations(std::atoi(frames));
    return b->MinTime(2.0);
}
BENCHMARK(RunRealFloor)
    ->Name("BM_RenderRealFloor")
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {100}})
    ->ArgNames({"floor", "view", "scale"})
    ->Apply([](benchmark::internal::Benchmark* b) { Measured(b); });
// The game's camera at the lower render scales.
BENCHMARK(RunRealFloor)
    ->Name("BM_RenderRealFloor")
    ->ArgsProduct({{0, 1, 2}, {1}, {75, 50}})
    ->ArgNames({"floor", "view", "scale"})
    ->Apply([](benchmark::internal::Benchmark* b) { Measured(b); });

void BM_RenderFloorGameView(benchmark::State& state) { RunFloor(state, false); }
void BM_RenderFloorWholeFloor(benchmark::State& state) { RunFloor(state, true); }
BENCHMARK(BM_RenderFloorGameView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFloorWholeFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rezo
