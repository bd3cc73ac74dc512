#pragma once
// FloorRun: one of the game's floor scenes as the rezo executable runs it (the game's own setup,
// its frame of --dt, seeded), headless with no scene renderer as `rezo --headless` runs, or drawn
// through a device; stepped until the floor is assembled and its navigation mesh baked; then the
// player can be walked with the move stick along the mesh into the first room that fights, as a
// person would play it. The sticks it fed can be written out as an input script, stamped with
// the frames that fed them, so that `rezo --headless --seed N --script FILE` replays the same run
// (with a trace, frame for frame the same trace).

#include "engine/app/trace_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/control_system.h"
#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/platform/config_folder.h"
#include "engine/platform/screen.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/render/scene_renderer.h"
#include "game/core/game_controls.h"
#include "game/core/singleton.h"
#include "game/dungeon/door_system.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/hall_generator.h"
#include "game/dungeon/module.h"
#include "game/dungeon/room_script.h"
#include "game/game_setup.h"

#include <glm/geometric.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rezo::bench {

// The executable's headless frame (--dt's default).
inline constexpr double kGameFrame = 1.0 / 30.0;

class FloorRun {
public:
    // `device` null: headless, with no scene renderer (a headless run without a screenshot draws
    // nothing); a drawing device needs its `window` (which clears each frame before the scene
    // draws). `tracePath`: the run's trace, as --trace writes it.
    FloorRun(const std::string& sceneName, uint64_t seed, std::unique_ptr<RenderDevice> device = nullptr,
             FrameSystem* window = nullptr, const std::string& tracePath = "")
        : sceneName_(sceneName), window_(window), configBefore_(ConfigFolder::Path()) {
        Singleton::SetInstance(nullptr);
        // As the executable runs: the log's lines are kept for a trace only, and a headless run
        // without --config reads no player's files.
        Log::SetKeeping(!tracePath.empty());
        ConfigFolder::Set(std::nullopt);
        Screen::SetSize(1280, 720);
        if (window_) runtime_.AddSystem(window_);
        if (device) {
            renderer_ = std::make_unique<SceneRenderer>(std::move(device));
            runtime_.AddSystem(renderer_.get());
        }
        // The sticks come where the executable's script does: before the game's systems.
        runtime_.AddSystem(&sticks_);
        const GameHooks game = MakeGameHooks();
        ControlNames::Declare(game.controlNames);
        game.setup(runtime_);
        Random::InitState(seed);
        if (!tracePath.empty()) {
            trace_ = std::make_unique<TraceWriter>(tracePath);
            game.addTraceSections(*trace_);
        }
        runtime_.scenes().LoadSceneImmediately(sceneName);
    }
    ~FloorRun() {
        if (trace_) trace_->Close();
        runtime_.RemoveSystem(&sticks_);
        if (renderer_) runtime_.RemoveSystem(renderer_.get());
        if (window_) runtime_.RemoveSystem(window_);
        Singleton::SetInstance(nullptr);
        Log::SetKeeping(true);
        ConfigFolder::Set(configBefore_);
    }
    FloorRun(const FloorRun&) = delete;
    FloorRun& operator=(const FloorRun&) = delete;

    Runtime& runtime() { return runtime_; }
    // The player, looked up by name once and held by handle (found again once it is gone).
    GameObject* Player() {
        if (!player_) player_ = Ref<GameObject>(GameObject::Find("Player"));
        return player_.get();
    }
    // The scene renderer of a drawn run.
    SceneRenderer& renderer() { return *renderer_; }
    void Step() {
        runtime_.Step(static_cast<float>(kGameFrame));
        if (trace_) trace_->WriteFrame();
    }
    // The game time of the frames run so far, as the executable's script counts it.
    static double Seconds() { return static_cast<double>(Time::frameCount()) * kGameFrame; }
    bool OnFloor() { return runtime_.scenes().activeScene().name() == sceneName_; }

    DungeonGenerator* generator() {
        if (!generator_) generator_ = FindObjectOfType<DungeonGenerator>(true);
        return generator_.get();
    }
    // Steps until the floor is complete and its navigation mesh is baked.
    bool Build(int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (DungeonGenerator* g = generator(); g && g->finished && NavMesh::exists()) return true;
            Step();
        }
        return false;
    }

    // The first room in placement order that holds robots behind doors.
    RoomScript* FirstFightRoom() {
        for (const Ref<GameObject>& o : generator()->modulesInDungeon) {
            Module* m = o ? o->GetComponent<Module>() : nullptr;
            if (!m || m->GetComponent<HallGenerator>()) continue;
            auto* room = m->GetComponent<RoomScript>();
            auto* enemies = m->GetComponent<EnemiesGenerator>();
            if (room && enemies && !enemies->EnemiesInRoom().empty() && !room->DoorsInRoom().empty()) return room;
        }
        return nullptr;
    }
    static bool DoorsClosed(RoomScript& room) {
        for (Transform* child : room.transform().children()) {
            auto* doors = child->gameObject().GetComponent<DoorSystem>();
            if (doors && child->gameObject().activeSelf() && doors->doorsClosed) return true;
        }
        return false;
    }
    // Walks the player into `room` until its doors close; false if the way is lost.
    bool WalkInto(RoomScript& room, int maxFrames = 1500) {
        Vec3 target = room.GetComponent<Module>()->GetCollisionPosition();
        target.y = room.transform().position().y;
        corners_.clear();
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (DoorsClosed(room)) {
                sticks_.move = {0, 0};
                return true;
            }
            if (!SteerToward(target)) return false;
            Step();
        }
        return false;
    }
    // Sets the move stick for one frame along the navigation mesh toward `target` (the way is
    // found again every ten frames, or when the target has moved); false if there is none.
    bool SteerToward(Vec3 target) {
        GameObject* player = Player();
        if (!player) return false;
        Vec3 feet = player->transform().position();
        feet.y = 0;
        if (pathFrames_ % 10 == 0 || corners_.empty() || Flat(target - pathTarget_) > 1.0f) {
            if (!NavMesh::CalculatePath(feet, target, corners_)) return false;
            next_ = 1;
            pathFrames_ = 0;
            pathTarget_ = target;
        }
        ++pathFrames_;
        while (next_ < corners_.size() && Flat(corners_[next_] - feet) < 0.3f) ++next_;
        sticks_.move = {0, 0};
        if (next_ < corners_.size()) {
            const Vec3 d = corners_[next_] - feet;
            sticks_.move = Vec2(d.x, d.z) / Flat(d);
        }
        return true;
    }
    // Aims the fire stick at `point` from the player (or lets go with a zero vector).
    void AimAt(const Vec3* point) {
        GameObject* player = Player();
        if (!point || !player) {
            sticks_.aim = {0, 0};
            return;
        }
        const Vec3 d = *point - player->transform().position();
        sticks_.aim = Flat(d) > 0.01f ? Vec2(d.x, d.z) / Flat(d) : Vec2(0, 0);
    }
    void SetMove(Vec2 move) { sticks_.move = move; }

    // The sticks fed so far, as an input script: each change at the frame that fed it, to a
    // nanosecond (the script takes an event in the first frame its clock reaches the time).
    bool WriteScript(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        if (!f) return false;
        std::fputs("[\n", f);
        for (size_t i = 0; i < sticks_.events.size(); ++i) {
            const Sticks::Event& e = sticks_.events[i];
            std::fprintf(f, "  {\"at\": %.9f, \"%s\": [%.5f, %.5f]}%s\n", e.at, e.aim ? "aim" : "move",
                         static_cast<double>(e.value.x), static_cast<double>(e.value.y),
                         i + 1 < sticks_.events.size() ? "," : "");
        }
        std::fputs("]\n", f);
        return std::fclose(f) == 0;
    }

private:
    static float Flat(const Vec3& d) { return glm::length(Vec2(d.x, d.z)); }

    // Holds the sticks like a player's thumbs, and notes every change with its game time.
    struct Sticks : FrameSystem {
        struct Event {
            double at;
            bool aim;
            Vec2 value;
        };
        Vec2 move{0, 0}, aim{0, 0}, fedMove{0, 0}, fedAim{0, 0};
        std::vector<Event> events;
        void PollInput() override {
            // Rounded as the script writes them, so a replay feeds the same values.
            const Vec2 m = Rounded(move), a = Rounded(aim);
            // The frame's clock, not the game's time: a pause or a hit's stop holds the latter.
            if (m != fedMove) events.push_back({Seconds(), false, m});
            if (a != fedAim) events.push_back({Seconds(), true, a});
            fedMove = m;
            fedAim = a;
            InputState& in = InputState::Get();
            in.SetStick("move", m);
            in.SetStick("aim", a);
        }
        static Vec2 Rounded(Vec2 v) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.5f %.5f", static_cast<double>(v.x), static_cast<double>(v.y));
            float x = 0, y = 0;
            std::sscanf(buf, "%f %f", &x, &y);
            return {x, y};
        }
    };

    Runtime runtime_;
    std::unique_ptr<SceneRenderer> renderer_;
    Sticks sticks_;
    std::unique_ptr<TraceWriter> trace_;
    std::string sceneName_;
    FrameSystem* window_;
    std::optional<std::string> configBefore_;
    Ref<DungeonGenerator> generator_;
    Ref<GameObject> player_;
    // The way SteerToward follows.
    std::vector<Vec3> corners_;
    size_t next_ = 1;
    int pathFrames_ = 0;
    Vec3 pathTarget_{0, 0, 0};
};

}  // namespace rezo::bench
