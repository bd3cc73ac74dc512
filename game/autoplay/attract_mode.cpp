#include "game/autoplay/attract_mode.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/ui/settings_page.h"


namespace rezo {
void AttractMode::Update() {
    // While the bot plays (attract mode itself, or a run started with --autoplay) there is
    // nothing to watch.
    if (const AutoplayBot* bot = AutoplayBot::Find(); bot && bot->playing()) {
        idle_ = 0;
        return;
    }
    // Someone reading the settings is not away.
    if (Input::state().deviceUsed() || SettingsPage::HoldsPauseKey()) {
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
