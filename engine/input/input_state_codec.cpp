/*
 * Records the difference between two input states as compact JSON and plays it back onto a state.
 * Diff lists only what changed from the first state to the second, so Apply gives the right result
 * only on a state that matches the first. The pad and the rest of the input are handled as
 * separate parts, and a diff must be applied with the part it was made for, because the key "c"
 * means the connection in one and the named controls in the other. Copy moves one part between
 * states and leaves the other alone.
 */
#include "engine/input/input_state_codec.h"

#include <stdexcept>

namespace rezo {
namespace {

using Json = nlohmann::json;

// A button's held, went-down and went-up flags as one number.
int Flags(bool held, bool down, bool up) { return (held ? 1 : 0) | (down ? 2 : 0) | (up ? 4 : 0); }

// Writes an [index, flags] entry for each button whose flags differ, and leaves the field out when
// none do. A key first pressed gives 3 (held and down), then 1 while held, then 4 on release; a
// tap within one frame gives 6.
template <size_t N>
void DiffButtons(Json& out, const char* field, const std::array<bool, N>& h0, const std::array<bool, N>& d0,
                 const std::array<bool, N>& u0, const std::array<bool, N>& h1, const std::array<bool, N>& d1,
                 const std::array<bool, N>& u1) {
    Json changed = Json::array();
    for (size_t i = 0; i < N; ++i) {
        const int before = Flags(h0[i], d0[i], u0[i]), after = Flags(h1[i], d1[i], u1[i]);
        if (before != after) changed.push_back(Json::array({i, after}));
    }
    if (!changed.empty()) out[field] = std::move(changed);
}

// Sets the listed buttons outright and leaves the others as they were. Edges are therefore not
// cleared here: the next diff has to carry the change from 3 to 1.
template <size_t N>
void ApplyButtons(const Json& in, const char* field, std::array<bool, N>& held, std::array<bool, N>& down,
                  std::array<bool, N>& up) {
    auto it = in.find(field);
    if (it == in.end()) return;
    for (const Json& entry : *it) {
        const size_t i = entry.at(0).get<size_t>();
        const int flags = entry.at(1).get<int>();
        // Checked before the arrays are touched, as the index comes from the data and would write
        // past their end.
        if (i >= N) throw std::runtime_error(std::string("\"") + field + "\" names button " + std::to_string(i) + " of " + std::to_string(N));
        held[i] = flags & 1;
        down[i] = flags & 2;
        up[i] = flags & 4;
    }
}

Json Pair(Vec2 v) { return Json::array({v.x, v.y}); }
// Uses at(), so a pair that is too short throws a JSON exception, which Apply turns into its own
// error.
Vec2 ReadPair(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

}  // namespace

Json InputStateCodec::Diff(const InputState& a, const InputState& b, Part part) {
    Json out = Json::object();
    if (part == Part::Pad) {
        if (a.padConnected_ != b.padConnected_) out["c"] = b.padConnected_;
        DiffButtons(out, "b", a.padHeld_, a.padDown_, a.padUp_, b.padHeld_, b.padDown_, b.padUp_);
        Json axes = Json::array();
        for (size_t i = 0; i < b.padAxes_.size(); ++i) {
            if (a.padAxes_[i] != b.padAxes_[i]) axes.push_back(Json::array({i, b.padAxes_[i]}));
        }
        if (!axes.empty()) out["a"] = std::move(axes);
        return out;
    }
    DiffButtons(out, "k", a.held_, a.down_, a.up_, b.held_, b.down_, b.up_);
    DiffButtons(out, "mb", a.mouseHeld_, a.mouseDown_, a.mouseUp_, b.mouseHeld_, b.mouseDown_, b.mouseUp_);
    if (a.mouse_ != b.mouse_) out["m"] = Pair(b.mouse_);
    if (a.mouseDelta_ != b.mouseDelta_) out["md"] = Pair(b.mouseDelta_);
    if (a.scroll_ != b.scroll_) out["s"] = b.scroll_;
    // Order matters in this comparison: the same fingers in different places count as a change.
    auto sameTouches = [&] {
        if (a.touches_.size() != b.touches_.size()) return false;
        for (size_t i = 0; i < a.touches_.size(); ++i) {
            const Touch &x = a.touches_[i], &y = b.touches_[i];
            if (x.fingerId != y.fingerId || x.position != y.position || x.deltaPosition != y.deltaPosition ||
                x.phase != y.phase) {
                return false;
            }
        }
        return true;
    };
    // Touches are written as a whole list, not one by one. When the last finger has gone the list
    // is empty but still written, since leaving out "t" would mean no change.
    if (!sameTouches()) {
        Json touches = Json::array();
        for (const Touch& t : b.touches_) {
            touches.push_back(Json::array({t.fingerId, t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y,
                                           static_cast<int>(t.phase)}));
        }
        out["t"] = std::move(touches);
    }
    if (a.sticks_ != b.sticks_) {
        Json sticks = Json::object();
        for (const auto& [name, value] : b.sticks_) {
            auto it = a.sticks_.find(name);
            if (it == a.sticks_.end() || it->second != value) sticks[name] = Pair(value);
        }
        // A stick that exists only in the first state is written as null, which tells Apply to
        // erase it; a zero pair would keep the name in the map.
        for (const auto& [name, value] : a.sticks_) {
            if (!b.sticks_.count(name)) sticks[name] = nullptr;
        }
        out["st"] = std::move(sticks);
    }
    // The whole set is written, even when empty, so a control pressed last frame is cleared on
    // playback.
    if (a.controls_ != b.controls_) out["c"] = b.controls_;
    return out;
}

void InputStateCodec::Copy(const InputState& from, InputState& to, Part part) {
    if (part == Part::Pad) {
        to.padConnected_ = from.padConnected_;
        to.padHeld_ = from.padHeld_;
        to.padDown_ = from.padDown_;
        to.padUp_ = from.padUp_;
        to.padAxes_ = from.padAxes_;
        return;
    }
    // The assignment below overwrites the pad too, so the target's pad is set aside first and put
    // back after. The inner calls use Part::Pad, which returns early, so the recursion goes one
    // level deep.
    InputState kept;
    Copy(to, kept, Part::Pad);
    to = from;
    Copy(kept, to, Part::Pad);
}

void InputStateCodec::Apply(const Json& in, InputState& s, Part part) {
    // Looking up a key in a JSON value that is not an object just finds nothing, so without this
    // check an array would pass as a frame with no changes.
    if (!in.is_object()) throw std::runtime_error("a frame's input is not an object");
    try {
        if (part == Part::Pad) {
            if (auto it = in.find("c"); it != in.end()) s.padConnected_ = it->get<bool>();
            ApplyButtons(in, "b", s.padHeld_, s.padDown_, s.padUp_);
            if (auto it = in.find("a"); it != in.end()) {
                for (const Json& e : *it) {
                    const size_t i = e.at(0).get<size_t>();
                    if (i >= s.padAxes_.size()) throw std::runtime_error("a pad axis out of range");
                    s.padAxes_[i] = e.at(1).get<float>();
                }
            }
            return;
        }
        ApplyButtons(in, "k", s.held_, s.down_, s.up_);
        ApplyButtons(in, "mb", s.mouseHeld_, s.mouseDown_, s.mouseUp_);
        if (auto it = in.find("m"); it != in.end()) s.mouse_ = ReadPair(*it);
        if (auto it = in.find("md"); it != in.end()) s.mouseDelta_ = ReadPair(*it);
        if (auto it = in.find("s"); it != in.end()) s.scroll_ = it->get<float>();
        if (auto it = in.find("t"); it != in.end()) {
            s.touches_.clear();
            for (const Json& t : *it) {
                const int phase = t.at(5).get<int>();
                // The range is checked while the phase is still a plain number; Canceled must stay
                // the last phase for this test to hold.
                if (phase < 0 || phase > static_cast<int>(TouchPhase::Canceled)) throw std::runtime_error("a touch phase out of range");
                s.touches_.push_back(Touch{t.at(0).get<int>(), {t.at(1).get<float>(), t.at(2).get<float>()},
                                           {t.at(3).get<float>(), t.at(4).get<float>()}, static_cast<TouchPhase>(phase)});
            }
        }
        if (auto it = in.find("st"); it != in.end()) {
            for (const auto& [name, value] : it->items()) {
                if (value.is_null()) {
                    s.sticks_.erase(name);
                } else {
                    s.sticks_[name] = ReadPair(value);
                }
            }
        }
        if (auto it = in.find("c"); it != in.end()) s.controls_ = it->get<std::set<std::string>>();
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("a frame's input is malformed: ") + e.what());
    }
}

}  // namespace rezo
