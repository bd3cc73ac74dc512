#pragma once
// RunEnding: how the run that just ended came to its end, for the end scene to tell: whether the
// final boss was beaten. Set by the final boss's defeat, read once by the end scene.

namespace rezo {

class RunEnding {
public:
    static void SetFinalBossBeaten(bool beaten) { beaten_ = beaten; }
    // Whether the run was won; the flag is cleared, so the next run ends afresh.
    static bool TakeFinalBossBeaten() {
        const bool was = beaten_;
        beaten_ = false;
        return was;
    }
    static bool FinalBossBeaten() { return beaten_; }

private:
    static inline bool beaten_ = false;
};

}  // namespace rezo
