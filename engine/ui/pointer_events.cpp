/*
 * Converts a pointer's screen position to canvas units and then to an element's own space, which
 * fails without a root canvas.
 */
#include "engine/ui/pointer_events.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace rezo {

Vec2 PointerEventData::CanvasPosition(const Canvas& canvas) const { return canvas.ScreenToCanvas(position); }

bool PointerEventData::LocalPosition(RectTransform& element, Vec2& local) const {
    Canvas* canvas = element.canvas();
    if (!canvas) return false;
    return element.CanvasToLocal(CanvasPosition(*canvas), local);
}

}  // namespace rezo
