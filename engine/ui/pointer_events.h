#pragma once
// Pointer events of the interface: a finger or the mouse pressing, dragging and releasing over
// raycast-target graphics. A component that implements one of these interfaces receives that
// event for the topmost graphic under the pointer on its object or below it. The press, the
// drags and the release go to the object that took the press; a click follows a release over
// the object pressed.

#include "engine/input/input.h"
#include "engine/math/types.h"

namespace rezo {

class Canvas;
class RectTransform;

// What a pointer event tells: which pointer, where, how far it moved, where it was pressed.
struct PointerEventData {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;  // the finger's id, or kMouse
    Vec2 position{0, 0};     // screen pixels, y up
    Vec2 delta{0, 0};        // since the pointer's last event
    Vec2 pressPosition{0, 0};
    MouseButton button = MouseButton::Left;
    bool dragging = false;

    // The position in a canvas's units.
    Vec2 CanvasPosition(const Canvas& canvas) const;
    // The position in an element's own rectangle space (about its pivot); false if it is flat.
    bool LocalPosition(RectTransform& element, Vec2& local) const;
};

// Receives presses.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Receives releases of the presses it took.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Receives clicks: a release over the object pressed.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Told when a press starts to drag.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

// Receives every move of a dragging press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

// Told when a drag ends.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// Told when the mouse comes over it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

// Told when the mouse leaves it.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

}  // namespace rezo
