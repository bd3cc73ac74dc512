/*
 * Turns each frame's input into diffs for a ReplayFile, and such diffs back into input. In a
 * recorded step BeginFrame empties frame_, PollInput and NotePad fill in its two parts, and
 * EndFrame makes it a line. Recorder and player each keep the last known devices and pad state,
 * because a diff has meaning only against the state before it. The pad passes through a backend
 * placed in ControlSystem, so it is noted or replaced when that backend is polled.
 */
#include "engine/app/replay_recorder.h"

#include "engine/input/control_system.h"
#include "engine/input/input_state_codec.h"

namespace rezo {
namespace {

ReplayRecorder* gRecorder = nullptr;

// Feeds the pad as the platform's backend does, and tells the recorder what it gave.
class RecordingPad : public GamepadBackend {
public:
    RecordingPad(std::unique_ptr<GamepadBackend> inner, ReplayRecorder& recorder)
        : inner_(std::move(inner)), recorder_(recorder) {}
    void Poll(InputState& input) override {
        // The real backend goes first, so the recorder sees this frame's pad values; without one
        // the state is noted as it stands.
        if (inner_) inner_->Poll(input);
        recorder_.NotePad(input);
    }

private:
    std::unique_ptr<GamepadBackend> inner_;
    ReplayRecorder& recorder_;
};

// The pad as the file says, whatever is plugged in.
class ReplayedPad : public GamepadBackend {
public:
    explicit ReplayedPad(ReplayPlayer& player) : player_(player) {}
    void Poll(InputState& input) override { player_.ApplyPad(input); }

private:
    ReplayPlayer& player_;
};

}  // namespace

ReplayRecorder::ReplayRecorder(ReplayHeader header) : header_(std::move(header)) { gRecorder = this; }

ReplayRecorder::~ReplayRecorder() {
    // A newer recorder may have taken the place, and it must stay current.
    if (gRecorder == this) gRecorder = nullptr;
}

ReplayRecorder* ReplayRecorder::Current() { return gRecorder; }

bool ReplayRecorder::StreamTo(const std::string& path, std::string& error) {
    stream_ = std::make_unique<OutputFile>();
    if (!stream_->Open(path) || !stream_->Write(ReplayFile::HeaderLine(header_))) {
        // The message is copied out before reset destroys the stream that holds it.
        error = stream_->error();
        stream_.reset();
        return false;
    }
    return true;
}

// The wrapper keeps a reference to this recorder, which must outlive its use by the controls.
void ReplayRecorder::Attach(ControlSystem& controls) {
    controls.SetGamepadBackend(std::make_unique<RecordingPad>(controls.TakeGamepadBackend(), *this));
}

void ReplayRecorder::BeginFrame(double dt) {
    frame_ = ReplayFrame{};
    frame_.dt = dt;
}

void ReplayRecorder::PollInput() {
    const InputState& input = InputState::Get();
    // The diff must come before the copy; the other way round it would compare the input with
    // itself.
    frame_.devices = InputStateCodec::Diff(devices_, input, InputStateCodec::Part::Devices);
    InputStateCodec::Copy(input, devices_, InputStateCodec::Part::Devices);
}

void ReplayRecorder::NotePad(const InputState& input) {
    frame_.pad = InputStateCodec::Diff(pad_, input, InputStateCodec::Part::Pad);
    InputStateCodec::Copy(input, pad_, InputStateCodec::Part::Pad);
}

void ReplayRecorder::EndFrame() {
    lines_ += ReplayFile::FrameLine(++frames_, frame_);
    if (stream_ && stream_->ok()) {
        // Sends only the bytes past streamed_. A stream opened after 100 frames gets all 101 lines
        // at the next EndFrame, since lines_ keeps the whole run.
        stream_->Write(std::string_view(lines_).substr(streamed_));
        streamed_ = lines_.size();
    }
}

bool ReplayRecorder::Finish(std::string& error) {
    if (!stream_) return true;
    const bool ok = stream_->Write(ReplayFile::EndLine(frames_)) && stream_->Close();
    if (!ok) error = stream_->error();
    stream_.reset();
    return ok;
}

bool ReplayRecorder::Save(const std::string& path, std::string& error) const {
    return OutputFile::WriteAll(path, ReplayFile::HeaderLine(header_) + lines_ + ReplayFile::EndLine(frames_), error);
}

ReplayPlayer::ReplayPlayer(ReplayFile file) : file_(std::move(file)) {}

// Gives 0 once the frames are used up.
double ReplayPlayer::NextFrameTime() const { return next_ < file_.frames.size() ? file_.frames[next_].dt : 0; }

void ReplayPlayer::Attach(ControlSystem& controls) {
    controls.SetGamepadBackend(std::make_unique<ReplayedPad>(*this));
}

void ReplayPlayer::PollInput() {
    InputState& input = InputState::Get();
    if (next_ >= file_.frames.size()) return;
    const ReplayFrame& frame = file_.frames[next_];
    // A null diff leaves devices_ as it was, and the copy below still runs, so a key held over
    // several frames stays down.
    if (!frame.devices.is_null()) InputStateCodec::Apply(frame.devices, devices_, InputStateCodec::Part::Devices);
    // Whatever the window gave this frame is replaced by what was read then.
    InputStateCodec::Copy(devices_, input, InputStateCodec::Part::Devices);
}

void ReplayPlayer::ApplyPad(InputState& input) {
    if (next_ >= file_.frames.size()) return;
    const ReplayFrame& frame = file_.frames[next_];
    if (!frame.pad.is_null()) InputStateCodec::Apply(frame.pad, pad_, InputStateCodec::Part::Pad);
    InputStateCodec::Copy(pad_, input, InputStateCodec::Part::Pad);
}

}  // namespace rezo
