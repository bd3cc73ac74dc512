#pragma once
// A boss scene as the game builds it ("BossLab" with REZO_LAB naming the boss, or the Oni's
// floor), with a fresh run state, stepped at the game's frame time, and its boss at hand.

#include "tests/support/test_world.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/bosses/boss.h"
#include "game/core/singleton.h"
#include "game/scenes/scene_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rezo::testing {

class BossScene {
public:
    // `lab` is the REZO_LAB value for "BossLab", ignored for other scenes.
    BossScene(const std::string& scene, const std::string& lab, uint64_t seed = 1) {
        Singleton::SetInstance(nullptr);
        ::setenv("REZO_LAB", lab.c_str(), 1);
        RegisterScenes(world.runtime().scenes());
        Random::InitState(seed);
        world.runtime().scenes().LoadSceneImmediately(scene);
        ::unsetenv("REZO_LAB");
    }
    ~BossScene() {
        Time::SetTimeScale(1);
        Singleton::SetInstance(nullptr);
    }
    BossScene(const BossScene&) = delete;
    BossScene& operator=(const BossScene&) = delete;

    template <class T>
    T& Boss() {
        T* boss = FindObjectOfType<T>(true);
        EXPECT_NE(boss, nullptr);
        return *boss;
    }
    GameObject& Player() { return *GameObject::Find("Player"); }
    void Step(int frames = 1) { world.Step(frames); }
    void Seconds(float s) { world.StepSeconds(s); }
    // Steps until `done` holds or `seconds` pass; returns whether it held.
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (float t = 0; t < seconds; t += TestWorld::kFrame) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }

    TestWorld world;
};

}  // namespace rezo::testing
