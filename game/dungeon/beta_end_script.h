#pragma once
// BetaEndScript: the end room's trigger; the player walking in leads on to the next floor.

#include "engine/core/behaviour.h"

#include <string>

namespace rezo {

class BetaEndScript : public Behaviour {
public:
    // Designer-set: the scene the floor leads to.
    std::string nextScene;

    void OnTriggerEnter(Collider& other) override;
    bool triggered = false;
};

}  // namespace rezo
