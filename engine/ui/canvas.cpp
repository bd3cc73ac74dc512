/*
 * Works out the size and scale of an interface root and pushes layout down its object tree. Layout
 * places the root first, then walks the children, handing each its parent's size, so positions and
 * sizes settle in a single descent. Each pass takes a fresh number from a counter shared by the
 * canvases and stamps it on the elements it reaches. Activation registers the canvas with the UI
 * system and deactivation removes it.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <cmath>

namespace rezo {
namespace {

// One pass from the top down: each element learns its parent's size from the parent rather
// than asking up the chain.
void SyncTree(Transform& t, const RectTransform* parent, Vec2 parentSize, uint64_t pass) {
    // An inactive object ends the descent, so its subtree keeps the positions and pass number it
    // had before.
    if (!t.gameObject().activeSelf()) return;
    RectTransform* r = t.gameObject().GetComponent<RectTransform>();
    // An object without a rect transform hands down a null parent and a zero size, so rects below
    // it are placed as if they had no parent.
    const Vec2 size = r ? r->SyncUnder(parent, parentSize) : Vec2(0);
    if (r) r->NoteLaidOut(size, pass);
    for (Transform* child : t.children()) SyncTree(*child, r, size, pass);
}

uint64_t gLayoutPass = 0;

}  // namespace

Camera* Canvas::viewCamera() const {
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

float Canvas::scaleFactor() const {
    if (worldSpace()) return 1;
    const float w = static_cast<float>(Screen::width()) / std::max(referenceResolution.x, 1.0f);
    const float h = static_cast<float>(Screen::height()) / std::max(referenceResolution.y, 1.0f);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms weighs doubling and halving alike: a 3840 × 1080 screen on the default
    // reference gives ratios 2 and 1, and at 0.5 a scale of about 1.41.
    return std::exp2(std::log2(w) * (1 - m) + std::log2(h) * m);
}

Vec2 Canvas::size() const {
    if (worldSpace()) {
        const RectTransform* r = gameObject().GetComponent<RectTransform>();
        return r ? r->sizeDelta : Vec2(0);
    }
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

bool Canvas::isRoot() const {
    // Only a reparenting or a component coming or going can change the answer.
    const uint64_t h = Transform::hierarchyVersion(), c = GameObject::componentsVersion();
    if (h == rootHierarchy_ && c == rootComponents_) return root_;
    rootHierarchy_ = h;
    rootComponents_ = c;
    root_ = true;
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) {
            root_ = false;
            break;
        }
    }
    return root_;
}

void Canvas::PlaceRoot() {
    if (!isRoot() || worldSpace()) return;  // a world-space canvas stays where it was put
    RectTransform* r = gameObject().GetComponent<RectTransform>();
    const Vec2 s = size();
    const Vec2 pivot = r ? r->pivot : Vec2(0.5f);
    // Pivot times size puts the bottom-left corner at the origin: 1920 × 1080 with a centred pivot
    // goes to (960, 540, 0).
    const Vec3 at(pivot * s, 0);
    if (transform().localPosition() != at) transform().SetLocalPosition(at);
}

void Canvas::Layout() {
    layoutPass_ = ++gLayoutPass;
    PlaceRoot();
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const Vec2 s = rect ? rect->size() : Vec2(0);
    if (rect) rect->NoteLaidOut(s, layoutPass_);
    for (Transform* child : transform().children()) SyncTree(*child, rect, s, layoutPass_);
}

void Canvas::OnComponentActivated() { UiSystem::Get().AddCanvas(*this); }

void Canvas::OnComponentDeactivated() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(*this);
}

}  // namespace rezo
