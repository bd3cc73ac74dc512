/*
 * Turns pointer, focus and control input into one button state and fades the graphic's tint toward
 * that state's colour. The pointer handlers record hover and a press count, which state() ranks
 * and Update turns into stateTint; Click raises onClick directly, without waiting for Update.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/control_system.h"

#include <algorithm>

namespace rezo {
namespace {

Color Toward(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

// The first match wins: disabled beats pressed, pressed beats selected, and selected beats
// hovered.
Button::State Button::state() const {
    if (!interactable) return State::Disabled;
    if (pressedBy_ > 0 || controlFlash_ > 0) return State::Pressed;
    // The menu keys' focus shows unless the pointer is what the player uses, also on a button
    // the resting mouse pointer happens to be over.
    const ControlSystem* controls = ControlSystem::Find();
    // Without a control system the device is None, which doesn't count as pointing, so focus still
    // shows.
    const ControlSystem::Device device = controls ? controls->lastDevice() : ControlSystem::Device::None;
    const bool pointing = device == ControlSystem::Device::Mouse || device == ControlSystem::Device::Touch;
    if (selected_ && !pointing) return State::Selected;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Color Button::StateColor(State s) const {
    switch (s) {
        case State::Normal:
            return normalColor;
        case State::Highlighted:
            return highlightedColor;
        case State::Pressed:
            return pressedColor;
        case State::Selected:
            return selectedColor;
        case State::Disabled:
            return disabledColor;
    }
    return normalColor;
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    ++pressedBy_;
    if (!control.empty()) InputState::Get().PressControl(control);
}

// Clamped because Update zeroes the count while the button is disabled, so a release can arrive
// with no press left to undo.
void Button::OnPointerUp(const PointerEventData&) { pressedBy_ = std::max(0, pressedBy_ - 1); }

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnPointerEnter(const PointerEventData&) { hovered_ = true; }

void Button::OnPointerExit(const PointerEventData&) { hovered_ = false; }

void Button::Update() {
    const float dt = Time::unscaledDeltaTime();
    // The countdown below runs in the same call: with dt 0.02, a new press leaves 0.10 for state()
    // to see.
    if (!control.empty() && Input::ControlDown(control)) controlFlash_ = std::max(controlFlash_, 0.12f);
    controlFlash_ = std::max(0.0f, controlFlash_ - dt);
    if (!interactable) pressedBy_ = 0;
    Graphic* g = Target();
    if (!g) return;
    const Color target = StateColor(state());
    // The first pass adopts the colour outright, so the button doesn't fade in from the initial
    // shown_.
    if (!shownInit_) {
        shown_ = from_ = to_ = target;
        fade_ = 1;
        shownInit_ = true;
    }
    // A new colour restarts the fade from the one on show, so interrupting a fade causes no jump.
    if (!(target == to_)) {
        from_ = shown_;
        to_ = target;
        fade_ = 0;
    }
    // With fadeDuration 0.1 and dt 0.025 each call adds a quarter; a duration of zero skips the
    // division and lands at once.
    fade_ = fadeDuration > 0 ? std::min(1.0f, fade_ + dt / fadeDuration) : 1.0f;
    shown_ = Toward(from_, to_, fade_);
    g->stateTint = shown_;
}

}  // namespace rezo
