/*
 * Plays a timed list of input events into InputState. Parse checks the JSON strictly, throws
 * ScriptError at the first problem, and returns the events sorted by time. PollInput then runs
 * once a frame: it first lets Continue move or release whatever is held in `active_`, then calls
 * Begin for the events that have come due, with `next_` marking the first one not yet begun. That
 * order and the sorting both matter, because the walk stops at the first event still in the
 * future.
 */
#include "engine/app/input_script.h"

#include "engine/content/bounded_file.h"
#include "engine/content/json_reader.h"
#include "engine/core/time.h"
#include "engine/input/controls.h"
#include "engine/input/gamepad_backend.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <fstream>
#include <sstream>

namespace rezo {
namespace {

using nlohmann::json;

// Applies to a drag or pinch that gives no "duration".
constexpr double kDefaultGestureSeconds = 0.2;
// A script drives at most a day of game time: an event past it would hold a run (and its trace)
// going for ever.
constexpr double kScriptHorizonSeconds = 86400.0;

// The index counts from 0 in the file's own order, since events are sorted only after they have
// all been read. Being noreturn, it lets callers go straight on to use a value they have just
// checked.
[[noreturn]] void Fail(const std::string& file, size_t index, const std::string& problem) {
    throw ScriptError(file + ": event " + std::to_string(index) + ": " + problem);
}

// A number a float holds (stick values, screen points and distances are floats).
float ReadFloat(const json& value, const std::string& file, size_t index, const std::string& field) {
    const double d = value.get<double>();
    // The range is tested before the cast, because converting a double that a float cannot hold is
    // undefined behaviour. 1e39 is a valid double but is refused here.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(file, index, "\"" + field + "\": " + value.dump() + " is too large");
    }
    return static_cast<float>(d);
}

Vec2 ReadPair(const json& value, const std::string& file, size_t index, const char* field) {
    // The size is tested before the elements are touched: indexing a const JSON array past its end
    // is undefined.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        Fail(file, index, std::string("\"") + field + "\" must be two numbers, like [1, 0]");
    }
    return {ReadFloat(value[0], file, index, field), ReadFloat(value[1], file, index, field)};
}

// Serves the error message alone. KeyFromName and ControlNames decide what is accepted, so the key
// list written here has to be kept in step by hand.
std::string KnownNames() {
    std::string names = "keys A-Z, 0-9, Space, Enter, Escape, Tab, LeftShift, Up, Down, Left, Right, F1-F12...; controls";
    for (const std::string& c : ControlNames::All()) {
        names += " ";
        names += c;
    }
    return names;
}

}  // namespace

std::vector<ScriptEvent> InputScript::Parse(const std::string& text, const std::string& file) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Parse errors, and numbers too large for a double (an out_of_range error).
        throw ScriptError(file + ": not valid JSON: " + JsonErrorText(e));
    }
    if (!root.is_array()) throw ScriptError(file + ": must be a JSON array of events");

    static const char* kActions[] = {"move", "aim", "press", "pad", "click", "tap", "drag", "pinch"};
    std::vector<ScriptEvent> events;
    for (size_t i = 0; i < root.size(); ++i) {
        const json& e = root[i];
        if (!e.is_object()) Fail(file, i, "must be an object like {\"at\": 0.5, \"move\": [1, 0]}");
        // contains() has to come before e["at"], because operator[] on a const JSON object must
        // not be given a missing key. The optional "duration" is read in the same way.
        if (!e.contains("at") || !e["at"].is_number()) Fail(file, i, "needs \"at\": seconds of game time");
        ScriptEvent ev;
        ev.at = e["at"].get<double>();
        if (ev.at < 0) Fail(file, i, "\"at\" must not be negative");
        if (ev.at > kScriptHorizonSeconds) {
            Fail(file, i, "\"at\": " + e["at"].dump() + " is past the longest script, a day (86400 s)");
        }
        // Unknown fields are refused during the count, so a misspelled action is reported by name
        // and not as a missing one.
        int actions = 0;
        for (const auto& [key, value] : e.items()) {
            if (key == "at" || key == "duration") continue;
            const std::string& field = key;  // a lambda cannot capture a structured binding in every compiler
            if (std::find_if(std::begin(kActions), std::end(kActions), [&](const char* a) { return field == a; }) ==
                std::end(kActions)) {
                Fail(file, i, "unknown field \"" + key + "\" (actions: move, aim, press, pad, click, tap, drag, pinch)");
            }
            ++actions;
        }
        // The chain of tests below takes the first action it finds; without this rule, an event
        // with both "move" and "tap" would silently lose the tap.
        if (actions != 1) Fail(file, i, "needs exactly one action (move, aim, press, pad, click, tap, drag or pinch)");
        // Accepted with any action, but only key presses, pad presses, drags and pinches use its
        // value in Continue.
        if (e.contains("duration")) {
            if (!e["duration"].is_number() || e["duration"].get<double>() < 0) {
                Fail(file, i, "\"duration\" must be a number of seconds, not negative");
            }
            ev.duration = e["duration"].get<double>();
            if (ev.duration > kScriptHorizonSeconds) {
                Fail(file, i, "\"duration\": " + e["duration"].dump() + " is longer than the longest script, a day (86400 s)");
            }
        }
        if (e.contains("move")) {
            ev.kind = ScriptEvent::Kind::Move;
            ev.a = ReadPair(e["move"], file, i, "move");
        } else if (e.contains("aim")) {
            ev.kind = ScriptEvent::Kind::Aim;
            ev.a = ReadPair(e["aim"], file, i, "aim");
        } else if (e.contains("press")) {
            if (!e["press"].is_string()) Fail(file, i, "\"press\" must be a key or control name");
            const std::string name = e["press"].get<std::string>();
            // Keys are looked up before controls, so a name that is both is taken as the key.
            if (auto key = KeyFromName(name)) {
                ev.kind = ScriptEvent::Kind::PressKey;
                ev.key = *key;
            } else if (ControlNames::Contains(name)) {
                ev.kind = ScriptEvent::Kind::PressControl;
                ev.control = name;
            } else {
                Fail(file, i, "unknown key \"" + name + "\" (" + KnownNames() + ")");
            }
        } else if (e.contains("pad")) {
            const std::optional<PadButton> b = e["pad"].is_string() ? PadButtonFromName(e["pad"].get<std::string>())
                                                                     : std::nullopt;
            if (!b) Fail(file, i, "\"pad\" must be a pad button name such as \"A\" or \"DpadDown\"");
            ev.kind = ScriptEvent::Kind::PressPad;
            ev.pad = *b;
        } else if (e.contains("click")) {
            ev.kind = ScriptEvent::Kind::Click;
            ev.a = ReadPair(e["click"], file, i, "click");
        } else if (e.contains("tap")) {
            ev.kind = ScriptEvent::Kind::Tap;
            ev.a = ReadPair(e["tap"], file, i, "tap");
        } else if (e.contains("drag")) {
            ev.kind = ScriptEvent::Kind::Drag;
            const json& d = e["drag"];
            if (!d.is_array() || d.size() != 2) Fail(file, i, "\"drag\" must be [[x0, y0], [x1, y1]]");
            ev.a = ReadPair(d[0], file, i, "drag");
            ev.b = ReadPair(d[1], file, i, "drag");
            // Tests for the field rather than for a zero duration, so an explicit 0 is kept and
            // the drag ends on the next poll.
            if (!e.contains("duration")) ev.duration = kDefaultGestureSeconds;
        } else {
            // Only "pinch" can be left here, because the count above guarantees exactly one known
            // action.
            ev.kind = ScriptEvent::Kind::Pinch;
            const json& p = e["pinch"];
            if (!p.is_object() || !p.contains("center") || !p.contains("from") || !p.contains("to") ||
                !p["from"].is_number() || !p["to"].is_number()) {
                Fail(file, i, "\"pinch\" must be {\"center\": [x, y], \"from\": d0, \"to\": d1}");
            }
            ev.a = ReadPair(p["center"], file, i, "pinch.center");
            ev.from = ReadFloat(p["from"], file, i, "pinch.from");
            ev.to = ReadFloat(p["to"], file, i, "pinch.to");
            if (!e.contains("duration")) ev.duration = kDefaultGestureSeconds;
        }
        events.push_back(ev);
    }
    // The sort is stable so that events with the same "at" begin in the order they were written,
    // for example a move followed by a press.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& x, const ScriptEvent& y) { return x.at < y.at; });
    return events;
}

std::vector<ScriptEvent> InputScript::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = ReadBoundedFile(path, kContentFileLimit, error);
    if (!text) throw ScriptError(path + ": " + error);
    return Parse(*text, path);
}

// A positive `frameTime` makes the script count polled frames; zero or less makes it follow the
// unscaled clock.
InputScript::InputScript(std::vector<ScriptEvent> events, double frameTime)
    : events_(std::move(events)), frameTime_(frameTime) {}

// Having begun the last event is not enough: a key or finger may still be down and need later
// polls to release it.
bool InputScript::finished() const { return next_ >= events_.size() && active_.empty(); }

// The sticks and named controls return at once, since they have nothing to release later. The
// other kinds break out of the switch and are added to `active_`, so that Continue can end them.
void InputScript::Begin(const ScriptEvent& e, InputState& input, double now) {
    switch (e.kind) {
        case ScriptEvent::Kind::Move: input.SetStick("move", e.a); return;
        case ScriptEvent::Kind::Aim: input.SetStick("aim", e.a); return;
        case ScriptEvent::Kind::PressControl: input.PressControl(e.control); return;
        case ScriptEvent::Kind::PressKey: input.SetKey(e.key, true); break;
        case ScriptEvent::Kind::PressPad: SetPadButton(e.pad, true, input); break;
        case ScriptEvent::Kind::Click:
            input.SetMousePosition(e.a);
            input.SetMouseButton(MouseButton::Left, true);
            break;
        case ScriptEvent::Kind::Tap: input.TouchDown(nextFinger_, e.a); break;
        case ScriptEvent::Kind::Drag: input.TouchDown(nextFinger_, e.a); break;
        case ScriptEvent::Kind::Pinch: {
            // The two fingers lie on a horizontal line, half the distance either side of the
            // centre: with centre [640, 360] and "from" 100 they touch at x = 590 and x = 690.
            const Vec2 half(e.from * 0.5f, 0);
            input.TouchDown(nextFinger_, e.a - half);
            input.TouchDown(nextFinger_ + 1, e.a + half);
            break;
        }
    }
    // Records the ids that TouchDown was just given, before the counter moves on. Two ids are set
    // aside for each held event, even one that needs fewer, so overlapping gestures never share a
    // finger.
    Active a{e, now, {nextFinger_, nextFinger_ + 1}};
    nextFinger_ += 2;
    active_.push_back(a);
}

// Returns true while the event must stay in `active_`, and false once it has been released.
bool InputScript::Continue(Active& a, InputState& input, double now) {
    const ScriptEvent& e = a.event;
    const double elapsed = now - a.started;
    // The small allowance absorbs rounding, so a 0.2 s drag at 1/30 s a frame ends six frames
    // after it began and not seven.
    const bool over = elapsed + 1e-9 >= e.duration;
    // A zero duration goes straight to the end point, which avoids dividing by zero. Halfway
    // through a 0.2 s drag, t is 0.5.
    const float t = e.duration > 0 ? static_cast<float>(std::min(elapsed / e.duration, 1.0)) : 1.0f;
    switch (e.kind) {
        case ScriptEvent::Kind::PressKey:
            if (!over) return true;
            input.SetKey(e.key, false);
            return false;
        case ScriptEvent::Kind::PressPad:
            if (!over) return true;
            SetPadButton(e.pad, false, input);
            return false;
        // Clicks and taps do not look at `over`: they are released on the first poll after they
        // began, whatever their duration.
        case ScriptEvent::Kind::Click: input.SetMouseButton(MouseButton::Left, false); return false;
        case ScriptEvent::Kind::Tap: input.TouchUp(a.fingers[0], e.a); return false;
        case ScriptEvent::Kind::Drag: {
            const Vec2 p = e.a + (e.b - e.a) * t;
            if (over) {
                // The finger lifts exactly at the end point, with no rounding from the
                // interpolation.
                input.TouchUp(a.fingers[0], e.b);
                return false;
            }
            input.TouchMove(a.fingers[0], p);
            return true;
        }
        case ScriptEvent::Kind::Pinch: {
            const float d = e.from + (e.to - e.from) * t;
            const Vec2 half(d * 0.5f, 0);
            if (over) {
                input.TouchUp(a.fingers[0], e.a - half);
                input.TouchUp(a.fingers[1], e.a + half);
                return false;
            }
            input.TouchMove(a.fingers[0], e.a - half);
            input.TouchMove(a.fingers[1], e.a + half);
            return true;
        }
        default: return false;
    }
}

// Tries once to attach a virtual controller, on the first pad event, and remembers the outcome
// even if it failed. A negative id means there is none, and the button then goes straight into the
// input state, which is first told that a pad is connected.
void InputScript::SetPadButton(PadButton button, bool down, InputState& input) {
    // In a window the controller goes through the platform, as a plugged-in one does.
    if (!padTried_) {
        padTried_ = true;
        virtualPad_ = AttachVirtualGamepad("Rezo script pad");
    }
    if (virtualPad_ >= 0) {
        SetVirtualGamepadButton(virtualPad_, button, down);
        return;
    }
    input.SetPadConnected(true);
    input.SetPadButton(button, down);
}

// Detaches the virtual controller only if one was attached.
InputScript::~InputScript() {
    if (virtualPad_ >= 0) DetachVirtualGamepad(virtualPad_);
}

// The frame counter goes up before the time is worked out, so the first poll is at one frame time,
// not zero. At 1/30 s a frame, an event at 0.5 begins on the 15th poll. Multiplying the count
// avoids the drift of adding up frame times. Several events can begin in one poll when they share
// a time or a long frame has passed them all.
void InputScript::PollInput() {
    InputState& input = InputState::Get();
    ++framesPolled_;
    const double now = frameTime_ > 0 ? static_cast<double>(framesPolled_) * frameTime_ : Time::unscaledTimeAsDouble();
    // Gestures begun in an earlier frame move on (a key or touch is down for at least a frame).
    std::erase_if(active_, [&](Active& a) { return !Continue(a, input, now); });
    while (next_ < events_.size() && events_[next_].at <= now + 1e-9) Begin(events_[next_++], input, now);
}

}  // namespace rezo
