#pragma once
// ScreenFade: fades every graphic of its object and below it out when it is enabled, then
// hides the object (the menu's first screen going away).

#include "engine/core/behaviour.h"

namespace rezo {

class ScreenFade : public Behaviour {
public:
    float duration = 0.6f;

protected:
    void OnEnable() override;
};

}  // namespace rezo
