#pragma once
// CoilChargeWarning: while a tesla coil wears its charged look, the floor its zone will cover
// lights up (a glowing square on the hazard layer, so a wary walker keeps off it) before the zone
// bites; it goes out with the coil.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace rezo {

class CoilChargeWarning : public Behaviour {
public:
    Ref<Renderer> crown;    // the coil's glowing part
    MaterialRef charged;    // its look while charged
    Ref<GameObject> warning;

protected:
    void LateUpdate() override;
};

}  // namespace rezo
