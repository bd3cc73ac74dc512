#pragma once
// UiWorld: a test world with a canvas and a way to feed one frame's input before the
// interface reads it (the feeder runs first in the input phase).

#include "tests/support/test_world.h"

#include "engine/input/control_system.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"

#include <functional>

namespace rezo::testing {

class InputFeeder : public FrameSystem {
public:
    std::function<void(InputState&)> next;
    void PollInput() override {
        if (!next) return;
        auto feed = std::move(next);
        next = nullptr;
        feed(InputState::Get());
    }
};

class UiWorld : public TestWorld {
public:
    UiWorld() {
        Screen::SetSize(1920, 1080);  // one canvas unit is one pixel
        runtime().AddSystem(&feeder_);
        canvas_ = &UiBuilder::CreateCanvas(scene(), "Canvas");
    }
    ~UiWorld() { runtime().RemoveSystem(&feeder_); }

    Canvas& canvas() { return *canvas_; }
    RectTransform& root() { return *canvas_->gameObject().GetComponent<RectTransform>(); }

    // Runs one frame with `feed` applied to its input first.
    void Frame(std::function<void(InputState&)> feed) {
        feeder_.next = std::move(feed);
        Step();
    }
    void Press(Vec2 p) {
        Frame([p](InputState& in) {
            in.SetMousePosition(p);
            in.SetMouseButton(MouseButton::Left, true);
        });
    }
    void Release(Vec2 p) {
        Frame([p](InputState& in) {
            in.SetMousePosition(p);
            in.SetMouseButton(MouseButton::Left, false);
        });
    }
    void Click(Vec2 p) {
        Press(p);
        Release(p);
    }

private:
    InputFeeder feeder_;
    Canvas* canvas_ = nullptr;
};

}  // namespace rezo::testing
