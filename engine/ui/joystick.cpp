/*
 * Turns one pointer's position into a deflection of at most unit length and places the handle from
 * it. A press claims the stick by storing its pointer id, and only that pointer's drags and
 * release are obeyed until ResetToCentre clears it. While held, the stored value is the answer and
 * is also sent to the named input stick; otherwise a named stick reads that input back, so the
 * handle follows other devices too.
 */
#include "engine/ui/joystick.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/control_system.h"
#include "engine/input/input.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"

namespace rezo {

void Joystick::Awake() {
    // A stick that reports an input stick needs the devices read, with or without a canvas.
    // The tweens' system is made with it, at a time when no system is being run.
    if (!stick.empty()) {
        ControlSystem::Get();
        TweenSystem::Get();
    }
    if (RectTransform* bg = background.get()) {
        restPosition_ = bg->anchoredPosition();
        restKnown_ = true;
    }
}

Vec2 Joystick::Value() const {
    if (held() || stick.empty() || !Runtime::Exists()) return value_;
    return Input::Stick(stick);
}

void Joystick::Write(Vec2 value) {
    value_ = value;
    if (!stick.empty()) InputState::Get().SetStick(stick, value);
}

void Joystick::ResetToCentre() {
    // Taken before the fields are cleared: an idle stick must not write zero over a value that
    // another source gave the named input.
    const bool wasHeld = held() || value_ != Vec2(0, 0);
    pointer_ = kNone;
    value_ = Vec2(0, 0);
    if (wasHeld && !stick.empty() && Runtime::Exists())
        InputState::Get().SetStick(stick, Vec2(0, 0));
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition(Vec2(0, 0));
    if (mode == Mode::Floating && restKnown_) {
        if (RectTransform* bg = background.get()) bg->SetAnchoredPosition(restPosition_);
    }
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    if (held()) return;  // a second finger on the same stick is ignored
    pointer_ = data.pointerId;
    RectTransform* bg = background.get();
    if (mode == Mode::Floating && bg) {
        // Covers a background assigned after Awake; the rest position must be saved before the
        // first move.
        if (!restKnown_) {
            restPosition_ = bg->anchoredPosition();
            restKnown_ = true;
        }
        // The background's centre goes under the finger: place it in its parent's space.
        if (RectTransform* parent = bg->parentRect()) {
            Vec2 inParent;
            if (data.LocalPosition(*parent, inParent)) {
                bg->SyncChain();
                const Vec2 now = bg->anchoredPosition();
                const Vec3 local = bg->transform().localPosition();
                // Both points are in the parent's space, so their difference brings the pivot
                // under the finger: anchored (100, 100), local (-860, -440) and a finger at (-800,
                // -400) give (160, 140).
                bg->SetAnchoredPosition(now + (inParent - Vec2(local)));
            }
        }
    }
    Follow(data);
}

void Joystick::OnDrag(const PointerEventData& data) {
    if (data.pointerId == pointer_) Follow(data);
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId == pointer_) ResetToCentre();
}

void Joystick::OnDisable() { ResetToCentre(); }

void Joystick::Follow(const PointerEventData& data) {
    RectTransform* bg = background.get();
    RectTransform* area = bg ? bg : gameObject().GetComponent<RectTransform>();
    if (!area) return;
    Vec2 local;
    if (!data.LocalPosition(*area, local)) return;
    // From the background's centre, in radii.
    const Vec2 centre = (area->rectMin() + area->rectMax()) * 0.5f;
    const float radius = std::max(area->size().x, area->size().y) * 0.5f;
    if (radius <= 0) return;
    // With a radius of 100, an offset of 150 is cut to 1, 12 gives 0.12, and 8 falls in the
    // default dead zone and gives 0; values past the dead zone are not rescaled.
    Vec2 v = (local - centre) / radius;
    const float length = glm::length(v);
    if (length > 1) v /= length;
    if (glm::length(v) < deadZone) v = Vec2(0, 0);
    Write(v);
}

void Joystick::LateUpdate() {
    RectTransform* h = handle.get();
    RectTransform* bg = background.get();
    if (!h || !bg) return;
    const float radius = std::max(bg->size().x, bg->size().y) * 0.5f;
    const Vec2 offset = Value() * radius * handleRange;
    // Checked each frame because device input reaches the stick without a pointer event.
    if (h->anchoredPosition() != offset) h->SetAnchoredPosition(offset);
}

}  // namespace rezo
