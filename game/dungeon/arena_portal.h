#pragma once
// ArenaPortal: a teleport portal that leads on by itself. Walking onto it puts the player on the
// teleport portal of the floor's boss arena (the golden egg's portal, once the egg is broken).

#include "engine/core/behaviour.h"

namespace rezo {

class Portal;

class ArenaPortal : public Behaviour {
public:
    // The arena's own teleport portal on this floor, or null.
    static Portal* ArenaPortalOfFloor();

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rezo
