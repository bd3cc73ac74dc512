#pragma once
// Tween: a change of something over time (a move, a scale, a fade...), with a duration, a delay,
// an ease and a completion callback. Tweens play on scaled time unless asked for unscaled time
// (interface animations that must run while the game is paused). They advance once a frame,
// after the invocations and before LateUpdate; a tween made during a frame starts in that
// frame's pass at its start value and moves from the next frame on, so a 1-second tween made in
// frame N completes in the first frame by which a second has passed. A tween bound to a target
// object stops quietly once that object no longer exists.
//
// Setters chain: Tweens::MoveLocalX(t, 0, 1)->SetEase(Ease::Linear).OnComplete([] { ... });

#include "engine/core/object.h"
#include "engine/tween/easing.h"

#include <functional>
#include <memory>

namespace rezo {

class Tween;
using TweenRef = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // Plays on unscaled (real) time, so it runs while the time scale is 0.
    Tween& SetUnscaledTime(bool unscaled = true) {
        unscaled_ = unscaled;
        return *this;
    }
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    // Stops the tween if the object no longer exists.
    Tween& SetTarget(const Object* target) {
        target_ = target ? target->handle() : ObjectHandle{};
        return *this;
    }

    // Stops now; with `complete`, jumps to the end first and calls the completion callback.
    void Kill(bool complete = false);

    bool IsActive() const { return !killed_ && !completed_; }
    bool IsComplete() const { return completed_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    bool unscaledTime() const { return unscaled_; }
    // Seconds played so far, the delay included.
    double position() const { return position_; }
    // Delay plus duration.
    double fullDuration() const { return static_cast<double>(delay_) + duration_; }

protected:
    explicit Tween(float duration) : duration_(duration) {}

    // Captures the start values; called once, when the delay has passed.
    virtual void Begin() {}
    // Shows the eased progress `p` (0 at the start, 1 at the end).
    virtual void Apply(float /*p*/) {}
    // Shows the state at `local` seconds after the delay (0..duration); eases by default.
    virtual void Seek(double local);
    bool relative() const { return relative_; }

    // Plays to `position` seconds (the delay included); returns false once finished.
    bool PlayTo(double position);
    bool Update(double dt);
    bool TargetGone() const;

    friend class TweenSystem;
    friend class Sequence;

    float duration_ = 0;
    float delay_ = 0;
    Ease ease_ = kDefaultEase;
    bool unscaled_ = false;
    bool relative_ = false;
    bool begun_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool fresh_ = true;  // made since the last tween pass
    double position_ = 0;
    ObjectHandle target_;
    std::function<void()> onComplete_;
};

}  // namespace rezo
