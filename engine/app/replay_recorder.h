#pragma once
// ReplayRecorder: keeps every frame's input and frame time as the game read them, so that the
// run can be played again exactly (ReplayPlayer). It reads the devices' input right after the
// window and the script have given it, and the pad's as its backend gives it; with a file it
// writes each frame as it goes, and it can save everything so far at any time.

#include "engine/app/replay_file.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/output_file.h"

#include <memory>
#include <string>

namespace rezo {

class ControlSystem;

class ReplayRecorder : public FrameSystem {
public:
    explicit ReplayRecorder(ReplayHeader header);
    ~ReplayRecorder() override;

    // The recorder of the running app, or null.
    static ReplayRecorder* Current();

    // Also writes every frame to `path` as it is played (flushed each second of frames).
    bool StreamTo(const std::string& path, std::string& error);
    // Reads the pad's input where `controls` reads it.
    void Attach(ControlSystem& controls);

    // Around each runtime step.
    void BeginFrame(double dt);
    void EndFrame();
    // Ends the streamed file with its last line; false with `error` when it could not be written.
    bool Finish(std::string& error);

    // Writes the run so far, complete, to `path`.
    bool Save(const std::string& path, std::string& error) const;
    int64_t frames() const { return frames_; }

    void PollInput() override;
    void NotePad(const InputState& input);

private:
    ReplayHeader header_;
    std::string lines_;  // every frame line so far
    int64_t frames_ = 0;
    ReplayFrame frame_;
    InputState devices_;  // the devices' input as last kept
    InputState pad_;
    std::unique_ptr<OutputFile> stream_;
    size_t streamed_ = 0;  // bytes of lines_ written to the stream
};

// Plays a replay file's frames back: their frame times, and their input in place of the
// devices' (the window's events still close it).
class ReplayPlayer : public FrameSystem {
public:
    explicit ReplayPlayer(ReplayFile file);
    const ReplayHeader& header() const { return file_.header; }
    int64_t frameCount() const { return static_cast<int64_t>(file_.frames.size()); }
    // The frame time of the next frame.
    double NextFrameTime() const;
    // Feeds the pad's input from the file where `controls` reads it.
    void Attach(ControlSystem& controls);

    // After each runtime step: on to the next frame.
    void EndFrame() { ++next_; }

    void PollInput() override;
    void ApplyPad(InputState& input);

private:
    ReplayFile file_;
    size_t next_ = 0;  // the frame being played
    InputState devices_;
    InputState pad_;
};

}  // namespace rezo
