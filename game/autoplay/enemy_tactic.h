#pragma once
// EnemyTactic: how the bot fights one kind of ordinary enemy (the enemy roster names one per kind).

namespace rezo {

struct EnemyTactic {
    // The distance it keeps from one.
    float keep = 9.0f;
    // It strikes up close: others of the kind nearby push the bot away too, and one about to
    // strike is dashed away from.
    bool strikesUpClose = false;
};

// A kind that walks up and hits, and one that shoots from afar.
inline constexpr EnemyTactic kCloseFighterTactic{7.0f, true};
inline constexpr EnemyTactic kShooterTactic{9.0f, false};

}  // namespace rezo
