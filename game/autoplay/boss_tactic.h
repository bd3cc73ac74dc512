#pragma once
// BossTactic: how the bot fights one boss. The boss roster makes one for each boss kind; the bot
// keeps it for as long as it fights that boss, so a tactic may remember what it worked out (the
// beetle's shelters).

#include "engine/math/types.h"
#include "game/autoplay/fight_plan.h"

namespace rezo {

class Boss;

// What the bot sees of a boss fight this frame.
struct BossFightView {
    Boss& boss;
    Vec3 me;
    // The boss's speed as the bot has watched it move.
    Vec3 velocity;
    int frame = 0;
    double now = 0;
};

class BossTactic {
public:
    virtual ~BossTactic() = default;
    // Fills in `plan`, whose aim comes set to the boss's position.
    virtual void Plan(const BossFightView& view, FightPlan& plan) = 0;
};

}  // namespace rezo
