#pragma once
// RectTransform: the rectangle of an interface element inside its parent's. Anchors (fractions
// of the parent's rectangle), a pivot (a fraction of its own), the anchored position (of the
// pivot from the anchors' reference point) and the size delta (the size beyond the anchors'
// span) place it; the object's Transform carries the resulting local position (so transform
// tweens and moves work on interface elements too), its scale and its rotation. Units are the
// canvas's (the reference resolution), y up. Moving the Transform moves the anchored position
// with it.

#include "engine/core/component.h"
#include "engine/math/types.h"

#include <array>

namespace rezo {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Sets the size delta so that the rectangle is `size` in the parent's current rectangle.
    void SetSize(Vec2 size);
    // Anchors, pivot, position and size at once; a point anchor (min = max) by default.
    void Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivotPoint = Vec2(0.5f));
    // Stretches over the parent with the given insets (left, bottom, right, top).
    void Stretch(Vec4 insets = Vec4(0));

    // The rectangle's size, and its corners about the pivot, in its own units.
    Vec2 size() const;
    Vec2 rectMin() const { return -pivot * size(); }
    Vec2 rectMax() const { return (Vec2(1) - pivot) * size(); }

    // The parent element's rect transform, or null at the top of the interface.
    RectTransform* parentRect() const;
    // The root canvas this element draws on, or null.
    Canvas* canvas() const;

    // Brings the local positions of this element and its ancestors up to date with their anchors.
    void SyncChain();
    // Corners in canvas units (bottom-left, top-left, top-right, bottom-right).
    std::array<Vec2, 4> GetCanvasCorners();
    // Canvas point (units) to the element's own rectangle space (about the pivot); false when
    // the element is squashed flat (a scale of 0).
    bool CanvasToLocal(Vec2 canvasPoint, Vec2& local);
    bool ContainsCanvasPoint(Vec2 canvasPoint);
    // The same for an element whose canvas has just been laid out (its chain is in place).
    bool LaidOutContainsCanvasPoint(Vec2 canvasPoint) const;
    // The same again, right after layout pass `pass` of its canvas with nothing changed since:
    // the size that pass found stands in for asking up the chain.
    bool ContainsCanvasPointAfterPass(Vec2 canvasPoint, uint64_t pass) const;
    Mat4 canvasMatrix();

    // --- layout, called by the canvas each frame from the top down ---
    void Sync();
    // Sync with the parent element (null: none) and its size already known, as the canvas's
    // top-down pass knows them; returns this element's size for its children.
    Vec2 SyncUnder(const RectTransform* parent, Vec2 parentSize);
    // The size a canvas's layout pass found for this element.
    void NoteLaidOut(Vec2 size, uint64_t pass) {
        laidOutSize_ = size;
        laidOutPass_ = pass;
    }

private:
    Vec2 AnchorOffset() const;
    static Vec2 AnchorOffsetIn(const RectTransform* parent, Vec2 parentSize, Vec2 anchorMin, Vec2 anchorMax,
                               Vec2 pivot);
    static bool ToLocal(const Mat4& m, Vec2 canvasPoint, Vec2& local);
    Vec2 anchored_{0, 0};
    Vec2 offset_{0, 0};   // the anchor offset used at the last write
    Vec2 written_{0, 0};  // the local position last written
    bool hasWritten_ = false;
    Vec2 laidOutSize_{0, 0};
    uint64_t laidOutPass_ = 0;
};

}  // namespace rezo
