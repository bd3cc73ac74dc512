/*
 * Shows or hides the on-screen controls each frame by the last input device used.
 */
#include "game/player/touch_controls.h"

#include "engine/input/control_system.h"

namespace rezo {

void TouchControls::LateUpdate() {
    const ControlSystem* system = ControlSystem::Find();
    const ControlSystem::Device device = system ? system->lastDevice() : ControlSystem::Device::None;
    // None counts as touch, so the controls show before any input.
    const bool shown = device == ControlSystem::Device::None || device == ControlSystem::Device::Touch;
    for (const Ref<GameObject>& control : controls) {
        if (GameObject* o = control.get(); o && o->activeSelf() != shown) o->SetActive(shown);
    }
}

}  // namespace rezo
