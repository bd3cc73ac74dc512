/*
 * Keeps the game clock in one static State, which the frame loop writes and the getters read.
 * Reset restores its defaults, while the frame rate cap sits in a static of its own and is
 * untouched.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace rezo {

Time::State& Time::state() {
    static State s;
    return s;
}

void Time::Reset() { state() = State{}; }

float Time::deltaTime() { return state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
// The floor matters to the physics loop, which subtracts this step from the accumulator: a step of
// zero would use up no time and run the loop to its limit.
void Time::SetFixedDeltaTime(float seconds) { state().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return state().timeScale; }
// Zero pauses scaled time; a negative scale would run it backwards.
void Time::SetTimeScale(float scale) { state().timeScale = std::max(scale, 0.0f); }
float Time::time() { return static_cast<float>(state().time); }
double Time::timeAsDouble() { return state().time; }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
double Time::unscaledTimeAsDouble() { return state().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
int64_t Time::frameCount() { return state().frameCount; }
int Time::targetFrameRate() { return state().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
namespace {
int& FrameRateCapSetting() {
    static int cap = Time::kDefaultFrameRateCap;
    return cap;
}
}  // namespace

int Time::frameRateCap() { return FrameRateCapSetting(); }
void Time::SetFrameRateCap(int fps) { FrameRateCapSetting() = std::max(fps, 0); }

bool Time::inFixedTimeStep() { return state().inFixedStep; }

}  // namespace rezo
