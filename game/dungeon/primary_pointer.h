#pragma once
// PrimaryPointer: the first finger on the screen, or else the mouse's left button, as one
// pointer: where it is, whether it went down or up this frame, whether it is held. The map
// reads it, so that a finger and the mouse pan it and pick portals alike.

#include "engine/input/input.h"

namespace rezo {

struct PrimaryPointer {
    Vec2 position{0, 0};
    bool down = false;      // went down this frame
    bool held = false;      // is down (also in the frame it went down)
    bool released = false;  // went up this frame

    static PrimaryPointer Read(const InputState& in) {
        PrimaryPointer p;
        if (in.touchCount() > 0) {
            const Touch& t = in.touches().front();
            p.position = t.position;
            p.down = t.phase == TouchPhase::Began;
            p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            p.held = !p.released;
            return p;
        }
        p.position = in.mousePosition();
        p.down = in.GetMouseButtonDown(MouseButton::Left);
        p.held = in.GetMouseButton(MouseButton::Left);
        p.released = in.GetMouseButtonUp(MouseButton::Left);
        return p;
    }
};

}  // namespace rezo
