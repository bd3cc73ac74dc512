#pragma once
// ReplayFile: the file that repeats a run. Its first line says what the run was started with
// (the game's version, seed, scene, options, screen size); then one line per frame, numbered,
// with the frame time as read and what changed in the input; the last line counts the frames.
// A file from another version, or with a frame missing or cut short, is refused.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace rezo {

struct ReplayHeader {
    std::string version;
    uint64_t seed = 0;
    std::string scene;
    bool autoplay = false;
    bool headless = false;  // how it was recorded; a replay runs either way
    int width = 1280;
    int height = 720;
    std::string lab;  // REZO_LAB as it was
    std::vector<std::string> options;  // the command line, for the reader

    nlohmann::json ToJson() const;
};

struct ReplayFrame {
    double dt = 0;
    nlohmann::json devices;  // InputStateCodec diffs; null when nothing changed
    nlohmann::json pad;
};

struct ReplayFile {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;

    // One frame's line (frame numbers count from 1).
    static std::string FrameLine(int64_t number, const ReplayFrame& frame);
    static std::string HeaderLine(const ReplayHeader& header);
    static std::string EndLine(int64_t frames);

    // Reads `path`; false with a one-line `error` naming the file (and line) when it cannot be
    // played by this game of version `version`.
    static bool Read(const std::string& path, const std::string& version, ReplayFile& out, std::string& error);
};

}  // namespace rezo
