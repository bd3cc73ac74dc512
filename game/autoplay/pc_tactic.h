#pragma once
// PCTactic: the machine stands at the far wall; a hole on the floor follows the player, stops,
// and spiked arms burst from it, alone or in a line towards where the player stood. The bot
// keeps moving so the hole is left behind, keeps off a stopped hole and the line it will throw,
// and fights from the middle of the room.

#include "game/autoplay/boss_tactic.h"

#include <memory>

namespace rezo {

class PCTactic : public BossTactic {
public:
    static constexpr float kMachineKeep = 11.0f;
    static constexpr float kHoleKeep = 3.2f, kFollowingKeep = 2.0f, kArmKeep = 1.8f;
    static constexpr float kRoomCircle = 9.0f;
    // Nearer than this to a stopped hole, it dashes away.
    static constexpr float kDashClear = 2.0f;

    void Plan(const BossFightView& view, FightPlan& plan) override;
};

std::unique_ptr<BossTactic> MakePCTactic();

}  // namespace rezo
