/*
 * Converts between anchored layout values and the transform's local position, and tests points
 * against the resulting rectangles. The local position is the anchor offset plus the anchored
 * position; the last sum written is remembered, so finding another value later means the transform
 * was moved from elsewhere, and the anchored position is recomputed from it. Parents must be
 * synced before children, whose offsets and world matrices depend on them: SyncChain does this for
 * one element, while a canvas pass calls SyncUnder on the way down.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

#include <cmath>
#include <vector>

namespace rezo {

RectTransform* RectTransform::parentRect() const {
    // Stopping at a root canvas keeps size and chain walks from going on to objects above the
    // interface.
    if (gameObject().GetComponent<Canvas>() && gameObject().GetComponent<Canvas>()->isRoot()) return nullptr;
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isRoot()) return c;
    }
    return nullptr;
}

Vec2 RectTransform::size() const {
    if (const Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRoot()) return c->size();
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2(0);
    // Anchors 0 to 1 in a parent 1920 wide with a sizeDelta of -40 give 1880; equal anchors leave
    // sizeDelta alone as the size.
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Vec2 RectTransform::AnchorOffset() const {
    const RectTransform* parent = parentRect();
    return AnchorOffsetIn(parent, parent ? parent->size() : Vec2(0), anchorMin, anchorMax, pivot);
}

Vec2 RectTransform::AnchorOffsetIn(const RectTransform* parent, Vec2 ps, Vec2 anchorMin, Vec2 anchorMax,
                                   Vec2 pivot) {
    if (!parent) return {0, 0};
    const Vec2 parentMin = -parent->pivot * ps;
    // The pivot picks the point between the anchors. A right-edge anchor in a parent 1920 wide
    // with a centred pivot gives x = -960 + 1920 = 960.
    const Vec2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentMin + anchorPoint * ps;
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 local = transform().localPosition();
    if (hasWritten_ && Vec2(local) != written_) return Vec2(local) - offset_;
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchored_ = position;
    offset_ = AnchorOffset();
    written_ = offset_ + position;
    hasWritten_ = true;
    const Vec3 local = transform().localPosition();
    transform().SetLocalPosition(Vec3(written_, local.z));
}

void RectTransform::SetSize(Vec2 s) {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2(0);
    sizeDelta = s - parentSize * (anchorMax - anchorMin);
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 s, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    sizeDelta = s;
    // Must come last, since the anchor offset is computed from the anchors and pivot set above.
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(Vec4 insets) {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    pivot = Vec2(0.5f);
    sizeDelta = Vec2(-(insets.x + insets.z), -(insets.y + insets.w));
    // Insets run left, bottom, right, top: 10 on the left and 30 on the right make the width 40
    // less than the parent's and shift the centre by -10.
    SetAnchoredPosition(Vec2((insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f));
}

void RectTransform::Sync() {
    if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRoot())
        return;  // the canvas places itself
    const RectTransform* parent = parentRect();
    SyncUnder(parent, parent ? parent->size() : Vec2(0));
}

Vec2 RectTransform::SyncUnder(const RectTransform* parent, Vec2 parentSize) {
    const Vec3 local = transform().localPosition();
    // Someone moved the transform (a tween, a script): the anchored position follows it.
    if (!hasWritten_) {
        anchored_ = Vec2(local) - offset_;
    } else if (Vec2(local) != written_) {
        anchored_ = Vec2(local) - offset_;
    }
    // Replaced only after the old offset has served to recover the anchored position. The new one
    // carries the element along when its parent resizes: from 1920 to 1280 wide, a right-edge
    // anchor at -50 moves from 910 to 590.
    offset_ = AnchorOffsetIn(parent, parentSize, anchorMin, anchorMax, pivot);
    written_ = offset_ + anchored_;
    hasWritten_ = true;
    if (Vec2(local) != written_) transform().SetLocalPosition(Vec3(written_, local.z));
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    // Sync skips a root canvas, so it is placed here, ahead of its descendants.
    if (Canvas* c = canvas()) c->PlaceRoot();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

Mat4 RectTransform::canvasMatrix() {
    SyncChain();
    // Root canvases sit at the origin of the world, so world space is canvas space.
    return transform().localToWorldMatrix();
}

std::array<Vec2, 4> RectTransform::GetCanvasCorners() {
    const Mat4 m = canvasMatrix();
    const Vec2 lo = rectMin(), hi = rectMax();
    auto at = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

bool RectTransform::CanvasToLocal(Vec2 canvasPoint, Vec2& local) { return ToLocal(canvasMatrix(), canvasPoint, local); }

bool RectTransform::ToLocal(const Mat4& m, Vec2 canvasPoint, Vec2& local) {
    // Only the plane's 2-D part matters: solve with the x and y columns.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    // Inverts the 2 × 2 part through its determinant: scale 2 about (960, 540) takes (980, 540) to
    // (10, 0). Near zero the element is flattened, and the output is left untouched.
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-9f) return false;
    const Vec2 p = canvasPoint - Vec2(m[3][0], m[3][1]);
    local = Vec2((d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det);
    return true;
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) {
    SyncChain();
    return LaidOutContainsCanvasPoint(canvasPoint);
}

bool RectTransform::ContainsCanvasPointAfterPass(Vec2 canvasPoint, uint64_t pass) const {
    // An element that this pass did not reach has no size from it, so the size is worked out
    // through its parents instead.
    if (laidOutPass_ != pass) return LaidOutContainsCanvasPoint(canvasPoint);
    Vec2 local;
    if (!ToLocal(transform().localToWorldMatrix(), canvasPoint, local)) return false;
    const Vec2 lo = -pivot * laidOutSize_, hi = (Vec2(1) - pivot) * laidOutSize_;
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

// Does not sync, so the transforms must already be laid out. Points on the edges count as inside.
bool RectTransform::LaidOutContainsCanvasPoint(Vec2 canvasPoint) const {
    Vec2 local;
    // Root canvases sit at the origin of the world, so world space is canvas space.
    if (!ToLocal(transform().localToWorldMatrix(), canvasPoint, local)) return false;
    const Vec2 lo = rectMin(), hi = rectMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

}  // namespace rezo
