#pragma once
// MouseAim: makes the mouse aim from the player. While it is enabled the cursor's aim is the
// direction from the player to the point of the floor plane under the cursor (at the muzzle's
// height), turned so that shots from the muzzle, which sits to the right of the body, pass
// through that point; and the aim origin is the player's point on screen.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

#include <optional>

namespace rezo {

class MouseAim : public Behaviour {
public:
    Ref<Transform> firePoint;  // the muzzle; set by the template

    // The aim direction (x, z) from `player` toward the world point under `cursor`, or nothing
    // when the cursor's ray misses the muzzle's plane.
    std::optional<Vec2> AimToward(Vec2 cursor) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace rezo
