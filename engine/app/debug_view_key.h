#pragma once
// DebugViewKey: F3 turns the debug view (colliders, the navigation mesh) on and off. Added after
// the systems that feed input, so it reads this frame's keys.

#include "engine/core/debug_lines.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace rezo {

class DebugViewKey : public FrameSystem {
public:
    void PollInput() override {
        if (InputState::Get().GetKeyDown(Key::F3)) DebugLines::SetEnabled(!DebugLines::enabled());
    }
};

}  // namespace rezo
