/*
 * Holds the frame's input and turns raw device events into held states and one-frame edges.
 * BeginFrame clears the edges, then the setters compare each event with the held state to record
 * what went down or up, and readers see the result until the next BeginFrame. Held buttons, stick
 * values and pad axes survive from frame to frame, while named controls last a single frame.
 */
#include "engine/input/input.h"

#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace rezo {

void InputState::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    mouseDelta_ = Vec2(0, 0);
    scroll_ = 0;
    controls_.clear();
    padDown_.fill(false);
    padUp_.fill(false);
    // A finished touch stays readable for the rest of its frame and is dropped here, at the start
    // of the next.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Erasing shifts the later touches down, so the finger index is rebuilt from scratch; stale
    // places would lead FindTouch to the wrong finger.
    touchIndex_.clear();
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0, 0);
        touchIndex_[t.fingerId] = i;
    }
}

Touch* InputState::FindTouch(int fingerId) {
    auto it = touchIndex_.find(fingerId);
    return it == touchIndex_.end() ? nullptr : &touches_[it->second];
}

void InputState::SetKey(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    const size_t i = Index(key);
    // Only a change of state makes an edge, so key repeat does not count as a new press. A tap
    // inside one frame sets both down and up and ends not held.
    if (down && !held_[i]) down_[i] = true;
    if (!down && held_[i]) up_[i] = true;
    held_[i] = down;
}

void InputState::SetMousePosition(Vec2 position) {
    // Several moves in a frame add up: x going 10 to 15 to 12 leaves a delta of 2.
    mouseDelta_ += position - mouse_;
    mouse_ = position;
}

void InputState::SetMouseButton(MouseButton button, bool down) {
    const size_t i = static_cast<size_t>(button);
    if (down && !mouseHeld_[i]) mouseDown_[i] = true;
    if (!down && mouseHeld_[i]) mouseUp_[i] = true;
    mouseHeld_[i] = down;
}

// Fingers are found through their index, so a frame with many touches costs what it holds.
void InputState::TouchDown(int fingerId, Vec2 position) {
    // A finger id already in the list is restarted in its old slot, which keeps the index valid
    // and avoids duplicate entries.
    if (Touch* t = FindTouch(fingerId)) {
        *t = Touch{fingerId, position, Vec2(0, 0), TouchPhase::Began};
        return;
    }
    touchIndex_[fingerId] = touches_.size();
    touches_.push_back(Touch{fingerId, position, Vec2(0, 0), TouchPhase::Began});
}

void InputState::TouchMove(int fingerId, Vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that moves in its first frame keeps Began, so readers don't miss the start; the
    // movement still shows in deltaPosition.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::TouchUp(int fingerId, Vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void InputState::SetStick(const std::string& name, Vec2 value) { sticks_[name] = value; }

Vec2 InputState::Stick(const std::string& name) const {
    auto it = sticks_.find(name);
    return it == sticks_.end() ? Vec2(0, 0) : it->second;
}

void InputState::PressControl(const std::string& name) { controls_.insert(name); }

// Everything held gets an up edge, so code waiting for a release sees one. Touches become Canceled
// and leave at the next BeginFrame; the pad stays marked as connected.
void InputState::ReleaseAll() {
    for (size_t i = 0; i < kKeys; ++i) {
        if (held_[i]) up_[i] = true;
        held_[i] = false;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (mouseHeld_[i]) mouseUp_[i] = true;
        mouseHeld_[i] = false;
    }
    for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
    sticks_.clear();
    for (size_t i = 0; i < kPadButtons; ++i) {
        if (padHeld_[i]) padUp_[i] = true;
        padHeld_[i] = false;
    }
    padAxes_.fill(0);
}

void InputState::SetPadConnected(bool connected) {
    // Unplugging releases what the pad held, since no further events would do so. Repeating the
    // same connection state changes nothing else.
    if (padConnected_ && !connected) {
        for (size_t i = 0; i < kPadButtons; ++i) {
            if (padHeld_[i]) padUp_[i] = true;
            padHeld_[i] = false;
        }
        padAxes_.fill(0);
    }
    padConnected_ = connected;
}

void InputState::SetPadButton(PadButton button, bool down) {
    const size_t i = static_cast<size_t>(button);
    if (i >= kPadButtons) return;
    if (down && !padHeld_[i]) padDown_[i] = true;
    if (!down && padHeld_[i]) padUp_[i] = true;
    padHeld_[i] = down;
}

bool InputState::anyKeyDown() const {
    return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }) ||
           std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

bool InputState::deviceUsed(std::span<const Key> ignoring) const {
    // A stick within this of its centre is at rest (a worn pad's drift stays inside it).
    constexpr float kStickAtRest = 0.3f;
    for (size_t k = 0; k < kKeys; ++k) {
        if (down_[k] && std::find(ignoring.begin(), ignoring.end(), static_cast<Key>(k)) == ignoring.end()) return true;
    }
    if (std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; })) return true;
    if (!touches_.empty() || mouseDelta_ != Vec2(0, 0) || scroll_ != 0) return true;
    if (std::any_of(padDown_.begin(), padDown_.end(), [](bool b) { return b; })) return true;
    // Each axis is tested by itself, so (0.25, 0.25) still counts as rest. Trigger axes are not
    // looked at; a trigger counts once its button goes down.
    for (PadAxis axis : {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY}) {
        if (std::fabs(GetPadAxis(axis)) > kStickAtRest) return true;
    }
    return false;
}

const InputState& Input::state() { return InputState::Get(); }

}  // namespace rezo
