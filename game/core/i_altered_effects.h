#pragma once
// IAlteredEffects: the status effects that the player's bullets lay on the enemies they strike.

namespace rezo {

// Implemented by the enemies that suffer status effects (melee robot, shooter, flyer).
class IAlteredEffects {
public:
    virtual ~IAlteredEffects() = default;

    virtual void Poisoned(float damage, int times) = 0;
    // Adds `absortion` to the player's life in the run state.
    virtual void LifeAbsortion(float absortion) = 0;
    virtual void Freeze(bool freeze, float time) = 0;
    // `radio` is the radius within which the shock chains to other enemies.
    virtual void Electric(float damage, float radio) = 0;
    virtual void Burned(float damage, int times) = 0;
};

}  // namespace rezo
