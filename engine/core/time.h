#pragma once
// The game clock: scaled and unscaled frame time, the fixed physics step and the frame counter.
// Inside FixedUpdate, physics callbacks and routines waiting for the physics step, deltaTime()
// is the fixed step; elsewhere it is the scaled frame time.

#include <cstdint>

namespace rezo {

class Time {
public:
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since the run began (at the current frame, or the current physics step).
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    static int64_t frameCount();
    // The game's own frame rate: in a window, the game advances in steps of 1/targetFrameRate
    // (as a headless run does in steps of --dt), whatever the screen shows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // How many pictures a second a window draws at most (0: as many as it can). Between the
    // game's steps the picture is interpolated, so every cap plays alike. A player's setting:
    // it outlives runtimes and scene changes.
    static constexpr int kDefaultFrameRateCap = 30;
    static int frameRateCap();
    static void SetFrameRateCap(int fps);
    static bool inFixedTimeStep();

    // --- driven by the runtime's frame loop ---
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float frameDeltaTime = 0;  // the scaled frame time, restored after each physics step
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        double time = 0;
        double frameTime = 0;
        double unscaledTime = 0;
        double fixedTime = 0;
        double fixedAccumulator = 0;
        int64_t frameCount = 0;
        int targetFrameRate = 30;
        bool inFixedStep = false;
    };
    static State& state();
    static void Reset();
};

}  // namespace rezo
