#pragma once
// Portal: a teleport portal of a room. Its marker on the map (a child tagged "Portal") is what
// a tap in minimap mode hits; choosing it puts the player on the portal.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class PlayerMovement;

class Portal : public Behaviour {
public:
    Ref<PlayerMovement> player;

    void PortalSelected();

protected:
    void Start() override;
};

}  // namespace rezo
