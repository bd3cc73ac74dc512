#pragma once
// LifeOrbScript: the life orb dropped by enemies. While active it flies to the player from
// anywhere and heals on being collected.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/core/i_collectable.h"

namespace rezo {

class LifeOrbScript : public Behaviour, public ICollectable {
public:
    // The orb's speed in units per second: 15 × 0.65028787.
    static constexpr float kSpeed = 15.0f * 0.65028787f;
    // The point the orb aims at, above the player's feet.
    static constexpr float kAimHeight = 1.3f;

    float lifeAmount = 0;  // set by the template

    void Collect() override;

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<Transform> target;
};

}  // namespace rezo
