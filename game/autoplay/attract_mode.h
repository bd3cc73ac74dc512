#pragma once
// AttractMode: the menu's idle watch. After `idleSeconds` in which no one touches a control (a
// key, click, touch, pad button or stick, or a move of the mouse), the game plays itself: the
// autoplay bot takes the controls from the menu on, until a person presses something, and then
// the menu comes back.

#include "engine/core/behaviour.h"

namespace rezo {

class AttractMode : public Behaviour {
public:
    float idleSeconds = 30;  // set by the template

    // Seconds since a person last touched a control.
    double idle() const { return idle_; }

protected:
    void Update() override;

private:
    double idle_ = 0;
};

}  // namespace rezo
