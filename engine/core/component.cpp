/*
 * Filters repeated activation calls: componentActive_ flips before its hook runs, so a nested
 * identical call returns at once.
 */
#include "engine/core/component.h"

namespace rezo {

void Component::HandleActivated() {
    if (componentActive_) return;
    componentActive_ = true;
    OnComponentActivated();
}

void Component::HandleDeactivated() {
    if (!componentActive_) return;
    componentActive_ = false;
    OnComponentDeactivated();
}

void Component::HandleDestroyed() { OnComponentDestroyed(); }

}  // namespace rezo
