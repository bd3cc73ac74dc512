#pragma once
// TouchControls: the on-screen sticks and buttons show for touch play only. They hide while
// the keyboard, the mouse or a pad is in use and come back with the first touch.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

#include <vector>

namespace rezo {

class TouchControls : public Behaviour {
public:
    std::vector<Ref<GameObject>> controls;  // set by the template

protected:
    void LateUpdate() override;
};

}  // namespace rezo
