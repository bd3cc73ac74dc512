#pragma once
// MeatTactic: the meat boss aims for 2 seconds along a glowing line, then shoots off along it and
// ricochets round its room, leaving fresh smears that hurt. The bot keeps its distance, steps off
// the launch line while the line glows (dashing off it when the launch is near), and keeps clear
// of the bouncing body's path.

#include "game/autoplay/boss_tactic.h"

#include <memory>

namespace rezo {

class MeatTactic : public BossTactic {
public:
    // The distance kept from the body while it aims, and while it bounces.
    static constexpr float kKeep = 11.0f;
    static constexpr float kBouncingKeep = 7.0f;
    // Half the width of the path its body sweeps, with a margin.
    static constexpr float kLineHalfWidth = 3.4f;
    // A body coming this way is stepped away from when it is this close in time.
    static constexpr float kWarnSeconds = 0.9f;
    static constexpr float kRoomCircle = 8.0f;

    // Its aim follows the player until the launch: the bot turns to the side it will dash to
    // this long after the line shows, and dashes once the body comes.
    static constexpr double kBraceAfter = 1.3;

    void Plan(const BossFightView& view, FightPlan& plan) override;

private:
    bool lineShown_ = false;
    double lineSince_ = 0;
};

std::unique_ptr<BossTactic> MakeMeatTactic();

}  // namespace rezo
