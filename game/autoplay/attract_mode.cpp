#include "game/autoplay/attract_mode.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "game/autoplay/autoplay_bot.h"

#include <cmath>

namespace rezo {
namespace {

constexpr float kStickAtRest = 0.3f;

bool SomeoneTouchedControls() {
    const InputState& in = Input::state();
    if (in.anyKeyDown() || in.touchCount() > 0) return true;
    const Vec2 mouse = in.mouseDelta();
    if (mouse.x != 0 || mouse.y != 0 || in.scroll() != 0) return true;
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        if (in.GetPadButtonDown(static_cast<PadButton>(b))) return true;
    }
    for (PadAxis axis : {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY}) {
        if (std::fabs(in.GetPadAxis(axis)) > kStickAtRest) return true;
    }
    return false;
}

}  // namespace

void AttractMode::Update() {
    // While the bot plays (attract mode itself, or a run started with --autoplay) there is
    // nothing to watch.
    if (const AutoplayBot* bot = AutoplayBot::Find(); bot && bot->playing()) {
        idle_ = 0;
        return;
    }
    if (SomeoneTouchedControls()) {
        idle_ = 0;
        return;
    }
    idle_ += Time::unscaledDeltaTime();
    if (idle_ < idleSeconds) return;
    idle_ = 0;
    Log::Info("Attract mode: the game plays itself");
    Runtime::Current().Service<AutoplayBot>().BeginAttract();
}

}  // namespace rezo
