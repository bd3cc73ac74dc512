#pragma once
// ScientistTactic: the scientist shoots from a middle distance and backs off when crowded; from
// his second phase Franken walks up to punch and rushes in bursts, and two coils at a time glow
// a second before their zones bite. The bot keeps its distance from both, stays out of the zones
// of the coils that glow, and turns its shots on Franken once the scientist is dead.

#include "game/autoplay/boss_tactic.h"

#include <memory>

namespace rezo {

class ScientistTactic : public BossTactic {
public:
    static constexpr float kScientistKeep = 7.0f;
    static constexpr float kFrankenKeep = 5.5f, kBerserkKeep = 8.0f;
    // From a zone's middle: half its diagonal and a step more.
    static constexpr float kZoneKeep = 5.6f;
    static constexpr float kRoomCircle = 8.0f;

    void Plan(const BossFightView& view, FightPlan& plan) override;

private:
    Vec3 frankenLast_{0, 0, 0};
    Vec3 frankenVelocity_{0, 0, 0};
    int frankenFrame_ = -1;
};

std::unique_ptr<BossTactic> MakeScientistTactic();

}  // namespace rezo
