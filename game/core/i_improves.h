#pragma once
// IImproves: the improvement pickups grow the run state's multipliers through this.

namespace rezo {

// Implemented by the player; each call applies one improvement of its kind.
class IImproves {
public:
    virtual ~IImproves() = default;

    virtual void ImproveLife() = 0;
    virtual void ImproveDamage() = 0;
    virtual void ImproveSpeed() = 0;
};

}  // namespace rezo
