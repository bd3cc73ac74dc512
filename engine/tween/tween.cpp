/*
 * Advances a tween through delay, start capture, progress and completion. Update adds frame time
 * and PlayTo does the work, calling Begin once and then Seek, which eases and calls Apply. A
 * sequence calls PlayTo directly with its own time.
 */
#include "engine/tween/tween.h"

#include <algorithm>

namespace rezo {
namespace {

constexpr double kEpsilon = 1e-6;

}  // namespace

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        // Going through PlayTo captures the start values first, even if the delay has not passed.
        PlayTo(fullDuration());
        return;
    }
    killed_ = true;
}

bool Tween::TargetGone() const { return target_.generation != 0 && !Object::Resolve(target_); }

void Tween::Seek(double local) {
    const float p = duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f;
    Apply(EvaluateEase(ease_, p));
}

bool Tween::Update(double dt) {
    if (fresh_) {
        fresh_ = false;
        dt = 0;
    }
    return PlayTo(position_ + dt);
}

bool Tween::PlayTo(double position) {
    if (!IsActive()) return false;
    if (TargetGone()) {
        killed_ = true;
        return false;
    }
    position_ = position;
    if (position_ + kEpsilon < delay_) return true;
    if (!begun_) {
        begun_ = true;
        Begin();
        if (!IsActive()) return false;
    }
    const double local = std::clamp(position_ - delay_, 0.0, static_cast<double>(duration_));
    const bool done = position_ - delay_ + kEpsilon >= duration_;
    // Passing the full duration gives a progress of exactly 1 when the position falls just short.
    Seek(done ? duration_ : local);
    if (!done || !IsActive()) return IsActive();
    // Set before the callback, so a Kill from inside it does nothing.
    completed_ = true;
    if (onComplete_) {
        auto callback = std::move(onComplete_);
        callback();
    }
    return false;
}

}  // namespace rezo
