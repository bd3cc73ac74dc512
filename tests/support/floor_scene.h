#pragma once
// FloorScene: one of the game's floor scenes built headless for a seed, with a fresh run state,
// stepped until its floor is complete and the navigation mesh baked (following the reloads the
// generator's limits ask for), with input fed into chosen frames and the rooms of the floor at
// hand.

#include "tests/support/test_world.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"

#include "game/core/singleton.h"
#include "game/bosses/boss.h"
#include "game/bosses/sensor_script.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/dialog_manager.h"
#include "game/flow/beta_end_script.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/dungeon/hall_generator.h"
#include "game/dungeon/module.h"
#include "game/scenes/scene_list.h"
#include "game/ui/pop_up_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rezo::testing {

class FloorScene {
public:
    FloorScene(const std::string& sceneName, uint64_t seed) {
        Singleton::SetInstance(nullptr);
        RegisterScenes(world_.runtime().scenes());
        world_.runtime().AddSystem(&feeder_);
        Random::InitState(seed);
        world_.runtime().scenes().LoadSceneImmediately(sceneName);
        current_ = FindObjectOfType<DungeonGenerator>(true);
    }
    ~FloorScene() {
        world_.runtime().RemoveSystem(&feeder_);
        Singleton::SetInstance(nullptr);
    }
    FloorScene(const FloorScene&) = delete;
    FloorScene& operator=(const FloorScene&) = delete;

    TestWorld& world() { return world_; }
    // The generator of the scene now loaded (a reload replaces it).
    DungeonGenerator* generator() {
        if (!current_) current_ = FindObjectOfType<DungeonGenerator>(true);
        return current_.get();
    }
    int reloads() const { return reloads_; }

    // One frame; `feed` (if any) is applied to the frame's input after it was polled.
    void Step(std::function<void(InputState&)> feed = {}) {
        feeder_.next = std::move(feed);
        const bool had = static_cast<bool>(current_);
        const std::string scene = world_.scene().name();
        world_.Step();
        if (had && !current_ && world_.scene().name() == scene) ++reloads_;
    }
    // Steps until a floor is complete and its navigation mesh is baked.
    bool Build(int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (DungeonGenerator* g = generator(); g && g->finished && NavMesh::exists()) return true;
            Step();
        }
        return false;
    }

    // Reads through whatever conversation or pop-up holds the player (the tutorial opens on its
    // guide's), pressing Enter every other frame, which also picks the first of any answers.
    // False when that takes longer than `maxFrames`.
    // Whether a conversation or a pop-up is on screen.
    bool Talking() {
        DIalogManager* manager = FindObjectOfType<DIalogManager>();
        PopUpInfo* popUp = FindObjectOfType<PopUpInfo>();
        return (manager && manager->npcDialog && manager->npcDialog->gameObject().activeInHierarchy()) ||
               (popUp && popUp->popUpPanel && popUp->popUpPanel->activeInHierarchy());
    }
    bool ReadThroughDialogue(int maxFrames = 4000) {
        for (int i = 0; i < 3; ++i) Step();  // a conversation opens in the first physics steps
        for (int i = 0; i < maxFrames; ++i) {
            DIalogManager* manager = FindObjectOfType<DIalogManager>();
            PopUpInfo* popUp = FindObjectOfType<PopUpInfo>();
            const bool talking = manager && manager->npcDialog && manager->npcDialog->gameObject().activeInHierarchy();
            const bool reading = popUp && popUp->popUpPanel && popUp->popUpPanel->activeInHierarchy();
            if (!talking && !reading) return true;
            const bool press = i % 2 == 0;
            Step([press](InputState& in) { in.SetKey(Key::Enter, press); });
        }
        return false;
    }

    // The floor's rooms (every accepted module but the halls), the starting room first.
    std::vector<Module*> Rooms() {
        std::vector<Module*> rooms;
        for (const Ref<GameObject>& o : generator()->modulesInDungeon) {
            Module* m = o ? o->GetComponent<Module>() : nullptr;
            if (m && !m->GetComponent<HallGenerator>()) rooms.push_back(m);
        }
        return rooms;
    }
    // The end room's trigger, or null.
    BetaEndScript* EndTrigger() { return FindObjectOfType<BetaEndScript>(true); }
    // Where the floor leads on: the end room's trigger, in a boss's arena the way out its boss
    // leaves once dead (hidden until then), or on the last floor the final boss's entry sensor,
    // whose fight ends the run; null when there is none.
    GameObject* WayOn() {
        if (BetaEndScript* end = EndTrigger()) return &end->gameObject();
        if (SensorScript* sensor = FindObjectOfType<SensorScript>(true)) return &sensor->gameObject();
        if (Boss* boss = FindObjectOfType<Boss>(true)) return boss->portal.get();
        return nullptr;
    }

    // Whether a chain of joined exits through modules still in the floor links `m` to the
    // starting room (a removed hall breaks the chains through it).
    bool LinkedToStart(const Module& m) {
        const auto& modules = generator()->modulesInDungeon;
        if (modules.empty() || !modules.front()) return false;
        auto listed = [&](const GameObject* o) {
            for (const Ref<GameObject>& x : modules) {
                if (x.get() == o) return true;
            }
            return false;
        };
        std::vector<const GameObject*> reached{modules.front().get()};
        for (size_t grown = 1; grown > 0;) {
            grown = 0;
            for (const auto& [a, b] : generator()->connectedExits) {
                if (!a || !b || !listed(a->parentObject()) || !listed(b->parentObject())) continue;
                const bool hasA =
                    std::find(reached.begin(), reached.end(), a->parentObject()) != reached.end();
                const bool hasB =
                    std::find(reached.begin(), reached.end(), b->parentObject()) != reached.end();
                if (hasA != hasB) {
                    reached.push_back(hasA ? b->parentObject() : a->parentObject());
                    ++grown;
                }
            }
        }
        return std::find(reached.begin(), reached.end(), &m.gameObject()) != reached.end();
    }

    // What no path over the navigation mesh reaches from the centre of the starting room: the
    // other rooms (by name and place in the floor's module list) and the way on;
    // with `linkedOnly`, only among the rooms a chain of joined exits links to the start.
    std::vector<std::string> Unreachable(bool linkedOnly = false) {
        std::vector<std::string> out;
        const std::vector<Module*> rooms = Rooms();
        if (rooms.empty()) return {"no starting room"};
        const Vec3 start = FloorPoint(*rooms.front());
        std::vector<Vec3> corners;
        const auto& modules = generator()->modulesInDungeon;
        for (size_t i = 0; i < modules.size(); ++i) {
            Module* m = modules[i] ? modules[i]->GetComponent<Module>() : nullptr;
            if (!m || m == rooms.front() || m->GetComponent<HallGenerator>()) continue;
            if (linkedOnly && !LinkedToStart(*m)) continue;
            if (!NavMesh::CalculatePath(start, FloorPoint(*m), corners)) {
                out.push_back(m->name() + " (module " + std::to_string(i) + ")");
            }
        }
        GameObject* end = WayOn();
        if (end && linkedOnly && !LinkedToStart(*end->GetComponentInParent<Module>(true))) return out;
        Vec3 trigger = end ? end->transform().position() : Vec3{};
        trigger.y = start.y;
        if (!end || !NavMesh::CalculatePath(start, trigger, corners)) out.push_back("the end room's trigger");
        return out;
    }

    // A point on the floor of a room: the centre of its footprint at the generator's height.
    static Vec3 FloorPoint(Module& m) {
        Vec3 p = m.GetCollisionPosition();
        p.y = m.transform().position().y;
        return p;
    }

private:
    struct Feeder : FrameSystem {
        std::function<void(InputState&)> next;
        void PollInput() override {
            if (next) next(InputState::Get());
            next = {};
        }
    };

    TestWorld world_;
    Feeder feeder_;
    Ref<DungeonGenerator> current_;
    int reloads_ = 0;
};

// Test names for tests run over floor scene names: the scene name without its spaces.
inline std::string FloorSceneTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    std::erase(name, ' ');
    return name;
}

}  // namespace rezo::testing
