#pragma once
// TestWorld: a fresh runtime with an empty active scene, frame stepping at a fixed frame time
// and input injection, for tests that build small scenes in code.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

#include <string>

namespace rezo::testing {

class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 30.0f;

    explicit TestWorld(std::string sceneName = "Test") {
        Log::Clear();
        runtime_.scenes().Register(sceneName, 0, [](Scene&) {});
        runtime_.scenes().LoadSceneImmediately(sceneName);
    }

    Runtime& runtime() { return runtime_; }
    Scene& scene() { return runtime_.scenes().activeScene(); }
    InputState& input() { return runtime_.Service<InputState>(); }

    GameObject& Create(std::string name = "GameObject") { return GameObject::Create(std::move(name)); }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) runtime_.Step(dt);
    }
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float dt = kFrame) {
        const double end = Time::unscaledTimeAsDouble() + seconds - 1e-6;
        while (Time::unscaledTimeAsDouble() < end) runtime_.Step(dt);
    }

private:
    Runtime runtime_;
};

}  // namespace rezo::testing
