#pragma once
// InputStateCodec: writes what changed between two input states as a small JSON object, and
// applies such an object to a state, so a frame's input can be kept and given back exactly
// (replays). The devices' part is everything but the pad; the pad's part is the controller's
// buttons and axes, which its backend reads later in the frame.

#include "engine/input/input.h"

#include <nlohmann/json.hpp>

namespace rezo {

class InputStateCodec {
public:
    enum class Part { Devices, Pad };
    // What differs in `to` from `from` (an empty object when nothing does).
    static nlohmann::json Diff(const InputState& from, const InputState& to, Part part);
    // Applies a Diff of the same part. Throws std::runtime_error on a malformed object.
    static void Apply(const nlohmann::json& diff, InputState& state, Part part);
    // Copies one part of `from` into `to`.
    static void Copy(const InputState& from, InputState& to, Part part);
};

}  // namespace rezo
