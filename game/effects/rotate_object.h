#pragma once
// RotateObject: spins an object about its own up axis at a fixed rate per frame.

#include "engine/core/behaviour.h"

namespace rezo {

class RotateObject : public Behaviour {
public:
    float speed = 0;  // degrees per frame (not per second); set by the template

protected:
    void Update() override;
};

}  // namespace rezo
