#pragma once
// InputScript: timed input for a headless run, read from a JSON array of events. Each event
// has "at" (seconds since the run began, counted whether or not the game is paused) and one action:
//   "move": [h, v], "aim": [h, v]     stick values, held until changed
//   "press": KEY                      a key ("Space", "R", ...) or control ("dash", ...) for one
//                                     frame, or for "duration" seconds
//   "pad": BUTTON                     a game controller's button ("A", "DpadDown", ...) likewise;
//                                     in a window through a virtual controller, as a real one
//   "click": [x, y]                   the mouse moved to a screen point and its left button
//                                     clicked there
//   "tap": [x, y]                     a touch down and up at a screen point (pixels)
//   "drag": [[x0, y0], [x1, y1]]      a touch moved from one point to the other over "duration"
//   "pinch": {"center": [x, y], "from": d0, "to": d1}  two touches whose distance goes d0 -> d1
// "duration" defaults to 0.2 s for drags and pinches. Errors name the file, the event and the
// problem in one line.

#include "engine/content/content_error.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/math/types.h"

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace rezo {

// A bad script: one line naming the file, the event and the problem.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message) : std::runtime_error(OneLine(message)) {}
};

struct ScriptEvent {
    enum class Kind { Move, Aim, PressKey, PressControl, PressPad, Click, Tap, Drag, Pinch };
    double at = 0;
    Kind kind = Kind::Move;
    Vec2 a{0, 0}, b{0, 0};  // stick value, tap point, drag ends, pinch centre
    float from = 0, to = 0;  // pinch distances
    Key key = Key::None;
    PadButton pad = PadButton::A;
    std::string control;
    double duration = 0;
};

class InputScript : public FrameSystem {
public:
    // Throws ScriptError.
    static std::vector<ScriptEvent> Parse(const std::string& text, const std::string& fileName);
    static std::vector<ScriptEvent> Load(const std::string& path);

    // With a frame time, the script's clock counts frames of it (a headless run), paused or not;
    // without one (0) it follows the unscaled time, which a pause does not stop either.
    explicit InputScript(std::vector<ScriptEvent> events, double frameTime = 0);
    ~InputScript() override;
    // Feeds the events due by the current frame's time into the runtime's input.
    void PollInput() override;
    bool finished() const;

private:
    struct Active {
        ScriptEvent event;
        double started;
        int fingers[2];
        bool keyUpDone = false;
    };
    void Begin(const ScriptEvent& e, InputState& input, double now);
    bool Continue(Active& a, InputState& input, double now);
    void SetPadButton(PadButton button, bool down, InputState& input);

    std::vector<ScriptEvent> events_;
    double frameTime_ = 0;
    int64_t framesPolled_ = 0;
    size_t next_ = 0;
    std::vector<Active> active_;
    int nextFinger_ = 0;
    // The virtual controller that presses a window's pad buttons (-1: none, the input's own).
    int virtualPad_ = -1;
    bool padTried_ = false;
};

}  // namespace rezo
