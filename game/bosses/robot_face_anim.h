#pragma once
// RobotFaceAnim: a robot screen with the same kind of face sheet: the face at rest, or with its
// mouth open. Its animations call the methods.

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/render/material.h"

namespace rezo {

class RobotFaceAnim : public Behaviour {
public:
    MaterialRef robotScreen;  // designer-set
    float refSpeed = 0;
    Vec3 initPos{0, 0, 0}, finalPos{0, 0, 0}, dir{0, 0, 0};

    void NormarFace();
    void OpenMouth();

protected:
    void Awake() override;
};

}  // namespace rezo
