#pragma once
// TweenSystem: plays every running tween once a frame, after the invocations and before
// LateUpdate. One per runtime, made by the first tween.

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

#include <vector>

namespace rezo {

class TweenSystem : public FrameSystem {
public:
    static TweenSystem& Get() { return Runtime::Current().Service<TweenSystem>(); }
    static TweenSystem* Find() { return Runtime::Exists() ? Runtime::Current().FindService<TweenSystem>() : nullptr; }

    void AfterInvocations() override;

    // Starts playing a tween (the factories in tweens.h do this).
    TweenRef Play(TweenRef tween);
    // Takes a tween out of the frame's pass without stopping it (a sequence takes it over).
    void Remove(const Tween& tween);
    // Stops every tween bound to `target`; with `complete`, each jumps to its end first.
    int Kill(const Object& target, bool complete = false);
    void KillAll();
    size_t activeCount() const;

private:
    std::vector<TweenRef> tweens_;
};

}  // namespace rezo
