#pragma once
// OniTactic: the Oni walks up and slashes (1.5 m), charges in straight lines and, in its last
// phase, leaps from tile to tile of its floor. The bot circles the middle of the floor out of the
// sword's reach and off the charge's line.

#include "game/autoplay/boss_tactic.h"

#include <memory>

namespace rezo {

class OniTactic : public BossTactic {
public:
    static constexpr float kKeep = 7.5f;
    // Faster than this it is charging.
    static constexpr float kChargeSpeed = 4.5f;
    static constexpr float kCircle = 6.5f;
    static constexpr float kStillKeep = 4.5f;

    void Plan(const BossFightView& view, FightPlan& plan) override;
};

std::unique_ptr<BossTactic> MakeOniTactic();

}  // namespace rezo
