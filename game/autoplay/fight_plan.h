#pragma once
// FightPlan: what the bot makes of one frame of a fight before it picks its step: where its
// shots go, what it keeps away from, what it stays near, and whether it shelters or evades.

#include "engine/math/types.h"

#include <vector>

namespace rezo {

// A threat the bot moves around: where it is, how far it wants to be, how it moves.
struct Threat {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float keep = 0;
    bool charging = false;
    // A place to keep out of (a coil about to bite, the hole arms burst from): only being nearer
    // than `keep` counts, and much more than for a foe.
    bool hazard = false;
    // A foe it is not aiming at: only being nearer than `keep` counts.
    bool repel = false;
};

// A point the bot stays within `radius` of, more so by `weight`.
struct Anchor {
    Vec3 at{0, 0, 0};
    float radius = 0;
    float weight = 0;
};

struct FightPlan {
    // Where the shots go (led by the target's speed).
    Vec3 aimAt{0, 0, 0};
    // Nothing to hit now: the aim is left alone.
    bool hold = false;
    // Dash after dash round the target, keeping about `evadeKeep` from it.
    bool evade = false;
    float evadeKeep = 0;
    // Stand in `shelter` (running there first).
    bool sheltering = false;
    Vec3 shelter{0, 0, 0};
    Anchor anchor;
    std::vector<Threat> threats;
    // A line about to be swept (a launch), `lineHalfWidth` either side of `lineFrom` along
    // `lineAlong`: stepped off, dashed off when still on it.
    bool dodgeLine = false;
    Vec3 lineFrom{0, 0, 0};
    Vec3 lineAlong{0, 0, 1};
    float lineHalfWidth = 0;
    // The line still follows the bot: it only turns to the side it will dash to.
    bool braceOnly = false;
};

}  // namespace rezo
