/*
 * Looks up the RectTransform on the graphic's own object afresh at each call and requires it to
 * exist.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

#include <cassert>

namespace rezo {

RectTransform& Graphic::rectTransform() const {
    RectTransform* r = gameObject().GetComponent<RectTransform>();
    assert(r && "an interface graphic needs a RectTransform on its object");
    return *r;
}

}  // namespace rezo
