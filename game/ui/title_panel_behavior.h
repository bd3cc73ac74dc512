#pragma once
// TitlePanelBehavior: the banner with the floor's name that slides in from the left, holds,
// and slides out to the right before play; then the gameplay panel shows and the banner's
// object goes. It waits for the loading screen to close, so the player sees it.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace rezo {

class GameObject;
class RectTransform;

class TitlePanelBehavior : public Behaviour {
public:
    // Designer-set.
    Ref<RectTransform> title;
    Ref<GameObject> gameplayPanel;

protected:
    void Start() override;

private:
    Routine Present();
};

}  // namespace rezo
