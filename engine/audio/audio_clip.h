#pragma once
// AudioClip: a sound held in memory as float samples (mono or stereo), read from a WAV file or
// synthesised from a sound recipe (data/audio/sounds.json), so the game has its own sounds
// without asset files.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rezo {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    // A clip whose samples are made when first asked for (a synthesised sound costs nothing
    // until it is heard); `make` must give exactly frames x channels samples.
    AudioClip(std::string name, int channels, int sampleRate, size_t frames, std::function<std::vector<float>()> make);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    // Frames: one sample per channel.
    size_t samplesPerChannel() const { return frames_; }
    float length() const { return static_cast<float>(samplesPerChannel()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& samples() const;
    // The sample of one channel at a fractional frame (linear interpolation), 0 outside.
    float Sample(double frame, int channel) const;

    // A 8- or 16-bit PCM WAV file; a bad file throws ContentError.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    size_t frames_;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace rezo
