#pragma once
// Joystick: an on-screen stick. Its own rectangle is the touch area; a background disc and a
// handle (children) show it. Pressing and dragging in the area deflects it: horizontal and
// vertical values in -1..1 (the handle's offset over the background's radius, at most 1 in
// length, 0 inside the dead zone). A fixed stick stays put; a floating one jumps to where the
// finger lands and goes back on release. Releasing resets it to the centre (values 0, handle
// back). Each finger works its own stick, so two sticks take two fingers at once.
// A stick named after an input stick ("move", "aim") writes its values there while held and
// otherwise shows (and reports) what the keyboard, the mouse, a pad or a script gives that
// stick: game code reads the same values whatever drives them. Such a stick needs no canvas:
// without an on-screen area it only reports the devices (it starts the control system).

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

#include <string>

namespace rezo {

class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class Mode { Fixed, Floating };

    Mode mode = Mode::Fixed;
    float deadZone = 0.1f;
    // How far the handle travels, in background radii.
    float handleRange = 1;
    std::string stick;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    float Horizontal() const { return Value().x; }
    float Vertical() const { return Value().y; }
    Vec2 Direction() const { return Value(); }
    bool held() const { return pointer_ != kNone; }
    void ResetToCentre();

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static constexpr int kNone = -1000;
    Vec2 Value() const;
    void Follow(const PointerEventData& data);
    void Write(Vec2 value);

    Vec2 value_{0, 0};
    int pointer_ = kNone;
    Vec2 restPosition_{0, 0};
    bool restKnown_ = false;
};

}  // namespace rezo
