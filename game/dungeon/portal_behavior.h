#pragma once
// PortalBehavior: a scene portal. Its surface shimmers ("_Range" rises at one unit a second past
// 0.6, then falls past 0.1, and again); the player standing in it dissolves while the camera
// zooms to it, and once fully dissolved the portal's scene loads at once. Stepping out first
// cancels it.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

#include <string>

namespace rezo {

class CameraFollow;

class PortalBehavior : public Behaviour {
public:
    // Designer-set.
    std::string sceneName;
    MaterialRef mat;
    float range = 0;
    Ref<CameraFollow> cam;
    int aux = 0;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace rezo
