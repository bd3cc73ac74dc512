#pragma once
// ITalkable: something the player can talk to.

namespace rezo {

class ITalkable {
public:
    virtual ~ITalkable() = default;
    virtual void Talk() = 0;
};

}  // namespace rezo
