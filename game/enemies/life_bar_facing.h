#pragma once
// LifeBarFacing: keeps an enemy's floating life bar turned to the camera, whatever way the
// body under it turns or spins, so it reads the same from the camera.

#include "engine/core/behaviour.h"
#include "engine/math/types.h"

namespace rezo {

class LifeBarFacing : public Behaviour {
protected:
    void LateUpdate() override;
};

}  // namespace rezo
