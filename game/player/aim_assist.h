#pragma once
// Aim assist for the pad's right stick: a stick aims more coarsely than a mouse, so an aim that
// passes close by a target (an enemy still fighting, a boss, a training dummy) within a narrow
// cone and in range is turned onto it. The player's setting turns it off; the mouse and touch
// are never assisted.

#include "engine/math/types.h"

namespace rezo {

struct AimAssist {
    static constexpr float kConeDegrees = 12.0f;
    static constexpr float kRange = 18.0f;

    // `aim` (a stick direction, x right, y forward) from the point `from`, turned onto the
    // nearest-in-angle target within the cone; unchanged when there is none.
    static Vec2 Apply(Vec2 aim, Vec3 from);
    // Whether the aim comes from a pad and the player wants it assisted.
    static bool Wanted();
};

}  // namespace rezo
