#pragma once
// ICollectable: a pickup that the player's body or hit box collects by touching it.

namespace rezo {

// Implemented by pickups; Collect gives the effect and removes the pickup.
class ICollectable {
public:
    virtual ~ICollectable() = default;

    virtual void Collect() = 0;
};

}  // namespace rezo
