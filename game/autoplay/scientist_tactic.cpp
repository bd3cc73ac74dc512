#include "game/autoplay/scientist_tactic.h"

#include "engine/core/game_object.h"
#include "game/bosses/franken_script.h"
#include "game/bosses/scientist_boss.h"

namespace rezo {

void ScientistTactic::Plan(const BossFightView& view, FightPlan& plan) {
    const auto& scientist = static_cast<const ScientistBoss&>(view.boss);
    const FrankenScript* franken = scientist.frankenstein.get();
    if (!scientist.scientistDead) {
        plan.threats.push_back({scientist.transform().position(), view.velocity, kScientistKeep, false});
    }
    if (franken) {
        const Vec3 at = franken->transform().position();
        // His speed as seen from frame to frame (a frame is 1/30 s headless and near it in a window).
        if (frankenFrame_ >= 0 && view.frame > frankenFrame_) {
            const float dt = static_cast<float>(view.frame - frankenFrame_) / 30.0f;
            frankenVelocity_ = frankenVelocity_ * 0.6f + (at - frankenLast_) / dt * 0.4f;
        }
        frankenLast_ = at;
        frankenFrame_ = view.frame;
        if (scientist.scientistDead) {
            plan.aimAt = at;
            plan.hold = !franken->isAlive && franken->frankenLife <= 0;
        }
        if (franken->isAlive) {
            const bool rushing = franken->madAttackActive;
            plan.threats.push_back({at, frankenVelocity_, rushing ? kBerserkKeep : kFrankenKeep, rushing});
        }
    }
    // A coil glowing or its zone live: out of the zone's reach.
    for (size_t i = 0; i < scientist.ZonasDeDaño.size(); ++i) {
        const GameObject* zone = scientist.ZonasDeDaño[i].get();
        if (!zone) continue;
        if (scientist.CoilCharged(static_cast<int>(i)) || zone->activeInHierarchy()) {
            Threat t{zone->transform().position(), Vec3(0, 0, 0), kZoneKeep, false};
            t.hazard = true;
            plan.threats.push_back(t);
        }
    }
    // Round the middle of the lab, where the coils' zones leave the most floor.
    if (const Transform* lab = scientist.transform().parent()) plan.anchor = {lab->position(), kRoomCircle, 0.6f};
}

std::unique_ptr<BossTactic> MakeScientistTactic() { return std::make_unique<ScientistTactic>(); }

}  // namespace rezo
