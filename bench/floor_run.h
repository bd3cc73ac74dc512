#pragma once
// FloorRun: one of the game's floor scenes as the rezo executable runs it (its scenes, controls
// and a scene renderer, null or drawing), seeded, stepped until the floor is assembled and its
// navigation mesh baked; then the player can be walked with the move stick along the mesh into
// the first room that fights, as a person would play it. The sticks it fed can be written out as
// an input script, so a whole-process run replays the same walk.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/control_system.h"
#include "engine/input/controls.h"
#include "engine/input/input.h"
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
#include "game/scenes/scene_list.h"

#include <glm/geometric.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace rezo::bench {

inline constexpr float kGameFrame = 1.0f / 30.0f;

class FloorRun {
public:
    // `device` null: the headless null device; a drawing device needs its `window` (which
    // clears each frame before the scene draws).
    FloorRun(const std::string& sceneName, uint64_t seed, std::unique_ptr<RenderDevice> device = nullptr,
             FrameSystem* window = nullptr)
        : renderer_(device ? std::move(device) : MakeNullRenderDevice()), sceneName_(sceneName), window_(window) {
        Singleton::SetInstance(nullptr);
        // As the executable runs without a trace: nobody reads the log's lines.
        Log::SetKeeping(false);
        Screen::SetSize(1280, 720);
        if (window_) runtime_.AddSystem(window_);
        runtime_.AddSystem(&renderer_);
        RegisterScenes(runtime_.scenes());
        ControlNames::Declare(GameControlNames());
        ControlSystem::Get();
        runtime_.AddSystem(&sticks_);
        Random::InitState(seed);
        runtime_.scenes().LoadSceneImmediately(sceneName);
    }
    ~FloorRun() {
        runtime_.RemoveSystem(&sticks_);
        runtime_.RemoveSystem(&renderer_);
        if (window_) runtime_.RemoveSystem(window_);
        Singleton::SetInstance(nullptr);
        Log::SetKeeping(true);
    }
    FloorRun(const FloorRun&) = delete;
    FloorRun& operator=(const FloorRun&) = delete;

    Runtime& runtime() { return runtime_; }
    // The player, looked up by name once and held by handle (found again once it is gone).
    GameObject* Player() {
        if (!player_) player_ = Ref<GameObject>(GameObject::Find("Player"));
        return player_.get();
    }
    SceneRenderer& renderer() { return renderer_; }
    void Step() { runtime_.Step(kGameFrame); }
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
        std::vector<Vec3> corners;
        size_t next = 1;
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (DoorsClosed(room)) {
                sticks_.move = {0, 0};
                return true;
            }
            GameObject* player = Player();
            if (!player) return false;
            Vec3 feet = player->transform().position();
            feet.y = 0;
            if (frame % 10 == 0 || corners.empty()) {
                if (!NavMesh::CalculatePath(feet, target, corners)) return false;
                next = 1;
            }
            while (next < corners.size() && Flat(corners[next] - feet) < 0.3f) ++next;
            sticks_.move = {0, 0};
            if (next < corners.size()) {
                const Vec3 d = corners[next] - feet;
                sticks_.move = Vec2(d.x, d.z) / Flat(d);
            }
            Step();
        }
        return false;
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

    // The sticks fed so far, as an input script (the stick changes at their game times).
    bool WriteScript(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        if (!f) return false;
        std::fputs("[\n", f);
        for (size_t i = 0; i < sticks_.events.size(); ++i) {
            const Sticks::Event& e = sticks_.events[i];
            std::fprintf(f, "  {\"at\": %.6f, \"%s\": [%.5f, %.5f]}%s\n", e.at, e.aim ? "aim" : "move",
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
            if (m != fedMove) events.push_back({Time::timeAsDouble(), false, m});
            if (a != fedAim) events.push_back({Time::timeAsDouble(), true, a});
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
    SceneRenderer renderer_;
    Sticks sticks_;
    std::string sceneName_;
    FrameSystem* window_;
    Ref<DungeonGenerator> generator_;
    Ref<GameObject> player_;
};

}  // namespace rezo::bench
