#pragma once
// Canvas: the root of an interface drawn over the screen. It has a reference resolution
// (1920 × 1080 by default) that is scaled to the window, blending between matching the width and
// matching the height; everything under it is laid out in those units. Canvases draw in
// ascending sorting order, the 3-D scene below them all; inside a canvas, elements draw in
// hierarchy order (later siblings over earlier ones, children over their parents).
// A world-space canvas instead stands in the world where its object is (chat bubbles over
// characters): its units are its object's, its size is its rect transform's, it is seen through a
// camera (the main one unless set) whose culling mask holds its object's layer, drawn over the
// scene, and takes no pointer events.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace rezo {

class Camera;
class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    Ref<Camera> worldCamera;
    Vec2 referenceResolution{1920, 1080};
    // 0 scales by the width's ratio, 1 by the height's; between, a geometric blend of both.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    // Whether menu keys and pad buttons move a selection over its buttons (off for a HUD whose
    // buttons are pressed by controls of their own).
    bool navigable = true;

    bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // The camera a world-space canvas is seen through, or null.
    Camera* viewCamera() const;
    // Screen pixels per canvas unit (1 for a world-space canvas, whose units are its object's).
    float scaleFactor() const;
    // The canvas's size in its units (the screen divided by the scale factor).
    Vec2 size() const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / scaleFactor(); }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }

    // A canvas under another canvas is part of that one and does not draw on its own.
    bool isRoot() const;
    // Lays out every element under the canvas (done before pointer events and drawing).
    void Layout();
    void PlaceRoot();
    // The number of the last layout pass of this canvas (each pass of any canvas has its own).
    uint64_t layoutPass() const { return layoutPass_; }

protected:
    void OnComponentActivated() override;
    void OnComponentDeactivated() override;

private:
    uint64_t layoutPass_ = 0;
    // isRoot as of the hierarchy's and the component lists' versions it was found at.
    mutable uint64_t rootHierarchy_ = 0, rootComponents_ = 0;
    mutable bool root_ = true;
};

}  // namespace rezo
