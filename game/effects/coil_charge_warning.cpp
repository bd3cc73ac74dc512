/*
 * Compares the crown's shared material with the charged one after each frame's updates and shows
 * the warning only while they match.
 */
#include "game/effects/coil_charge_warning.h"

#include "engine/core/game_object.h"

namespace rezo {

void CoilChargeWarning::LateUpdate() {
    GameObject* mark = warning.get();
    const Renderer* look = crown.get();
    if (!mark || !look) return;
    const bool on = charged && look->sharedMaterial() == charged;
    if (mark->activeSelf() != on) mark->SetActive(on);
}

}  // namespace rezo
