#pragma once
// BeetleTactic: the beetle stays put and sweeps a ray 20 m long; only its tail takes hits. The
// bot fights from shelters beyond the ray's reach, stands in one while the ray is on, and holds
// its fire while the tail is black.

#include "game/autoplay/boss_tactic.h"

#include <memory>
#include <vector>

namespace rezo {

class BeetleTactic : public BossTactic {
public:
    // The distance kept from the beetle's centre (its body pushes hard).
    static constexpr float kKeep = 13.0f;
    // The ray is 20.4 m from the beetle's centre to its tip; with the player's body and a push it
    // catches a player up to about 21 m out. The bot takes shelter beyond that, fights within
    // kSpotRadius of its shelter, and stands in it while the ray is on.
    static constexpr float kRayReach = 21.6f;
    static constexpr float kSpotRadius = 8.0f;

    void Plan(const BossFightView& view, FightPlan& plan) override;

private:
    // The spots of the arena beyond the ray's reach around `centre`.
    void FindSafeSpots(const Vec3& centre);
    const Vec3* NearestSafeSpot(const Vec3& me) const;

    bool searched_ = false;
    std::vector<Vec3> safeSpots_;
};

std::unique_ptr<BossTactic> MakeBeetleTactic();

}  // namespace rezo
