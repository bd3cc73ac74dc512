#pragma once
// AimReticle: the aim mark under the mouse cursor. It follows the cursor while the mouse aims
// in play, in place of the system's cursor, and gives the cursor back over the interface, to
// other devices and when play is held.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class RectTransform;

// Sits on the reticle's image, a child of a canvas anchored at its bottom-left corner.
class AimReticle : public Behaviour {
public:
    Ref<GameObject> shape;  // the drawn mark; set by the template

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show(bool visible);
};

}  // namespace rezo
