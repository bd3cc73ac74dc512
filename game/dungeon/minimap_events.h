#pragma once
// MinimapEvents: the HUD's corner map panel as a pointer target. A swipe up raises the panel out
// of the way ("MinimapUp"), a swipe down lowers it into view again ("MinimapDown"); only a lowered
// panel lets the map open. A tap (a press released without dragging) opens the full-screen map.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/ui/pointer_events.h"

namespace rezo {

class Animator;
class Minimap;

class MinimapEvents : public Behaviour,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    // Designer-set.
    Ref<Animator> minimapAnim;
    // The map a tap on the panel opens.
    Ref<Minimap> minimapScript;

    Vec2 firstTouch{0, 0};
    Vec2 lastTouch{0, 0};
    bool minimapIsVisible = true;

    bool MiniMapIsVisible() const { return minimapIsVisible; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace rezo
