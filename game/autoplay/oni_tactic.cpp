#include "game/autoplay/oni_tactic.h"

#include "game/autoplay/bot_senses.h"
#include "game/bosses/oni_boss.h"
#include "game/bosses/oni_floor_controller.h"

namespace rezo {

void OniTactic::Plan(const BossFightView& view, FightPlan& plan) {
    const auto& oni = static_cast<const OniBoss&>(view.boss);
    const bool charging = bot::Length(bot::Flat(view.velocity)) > kChargeSpeed;
    // In its third phase it neither walks nor slashes, only leaps onto tiles: the bot
    // stands nearer, where more of its shots tell, before the floor runs out.
    const float keep = oni.almostDead ? 2.0f : oni.bossPhase == 3 ? kStillKeep : kKeep;
    plan.threats.push_back({oni.transform().position(), view.velocity, keep, charging});
    // Round the middle of its floor: a blow's push from there still lands on a tile.
    if (const OniFloorController* tiles = oni.floor.get()) plan.anchor = {tiles->transform().position(), kCircle, 1.5f};
}

std::unique_ptr<BossTactic> MakeOniTactic() { return std::make_unique<OniTactic>(); }

}  // namespace rezo
