#pragma once
// TraceWriter: one JSON object per frame for headless runs: "frame", "time", "scene", then the
// sections the game adds (the run state, the player, the enemies...), then "log": the log lines
// written in that frame, in order.

#include "engine/platform/output_file.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rezo {

class TraceWriter {
public:
    using Json = nlohmann::ordered_json;
    // A section's value for this frame; nullopt leaves the section out of the frame.
    using Section = std::function<std::optional<Json>()>;

    // Throws std::runtime_error when the file cannot be written.
    explicit TraceWriter(const std::string& path);
    void AddSection(std::string name, Section section);
    // The object of the frame that just ran (also what WriteFrame writes).
    Json FrameObject();
    // False once a write has failed (a full disk...); error() says why.
    bool WriteFrame();
    // Writes what is left; false when that fails.
    bool Close() { return out_.Close(); }
    const std::string& error() const { return out_.error(); }
    size_t framesWritten() const { return frames_; }

private:
    OutputFile out_;
    std::vector<std::pair<std::string, Section>> sections_;
    size_t logCursor_ = 0;
    size_t frames_ = 0;
};

// The active objects of the loaded scenes: name, tag, layer and world position.
nlohmann::ordered_json DumpObjects();

}  // namespace rezo
