#include "engine/tween/tween_system.h"

#include "engine/core/time.h"

#include <algorithm>

namespace rezo {

TweenRef TweenSystem::Play(TweenRef tween) {
    tweens_.push_back(tween);
    return tween;
}

void TweenSystem::Remove(const Tween& tween) {
    for (TweenRef& t : tweens_) {
        if (t.get() == &tween) t.reset();
    }
}

void TweenSystem::AfterInvocations() {
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens made by a callback during the pass are appended and start in this pass.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenRef tween = tweens_[i];
        if (!tween) continue;
        if (!tween->Update(tween->unscaledTime() ? unscaled : scaled)) {
            // It may have been removed (or the vector moved) while its callback ran.
            if (i < tweens_.size() && tweens_[i] == tween) tweens_[i].reset();
        }
    }
    std::erase_if(tweens_, [](const TweenRef& t) { return !t || !t->IsActive(); });
}

int TweenSystem::Kill(const Object& target, bool complete) {
    int killed = 0;
    std::vector<TweenRef> snapshot = tweens_;
    for (TweenRef& t : snapshot) {
        if (t && t->IsActive() && t->target_ == target.handle()) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenSystem::KillAll() {
    for (TweenRef& t : tweens_) {
        if (t) t->Kill();
    }
    tweens_.clear();
}

size_t TweenSystem::activeCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const TweenRef& t) { return t && t->IsActive(); }));
}

}  // namespace rezo
