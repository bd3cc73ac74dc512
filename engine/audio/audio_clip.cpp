/*
 * Holds a sound as interleaved float samples and reads it at fractional frame positions, which
 * lets a caller play it at another rate or pitch. The samples come ready-made, as from LoadWav, or
 * from a function that samples() runs on first demand. The frame count is set at construction
 * either way, so bounds and length are known before the samples exist. Sample goes through
 * samples(), so a first read may do that work.
 */
#include "engine/audio/audio_clip.h"

#include "engine/content/bounded_file.h"
#include "engine/content/content_error.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rezo {

// Members initialise in declaration order, so frames_ reads the vector's size before samples_
// takes its contents; declaring samples_ earlier would leave 0 frames.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      sampleRate_(sampleRate),
      frames_(samples.size() / static_cast<size_t>(channels_)),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, size_t frames,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      sampleRate_(sampleRate),
      frames_(frames),
      make_(std::move(make)) {}

const std::vector<float>& AudioClip::samples() const {
    // Threads asking together wait for one of them to fill the vector. If make_ throws, the flag
    // stays unset and the next call tries again.
    std::call_once(made_, [this] {
        if (!make_) return;
        samples_ = make_();
        make_ = nullptr;
        // Pads a short result with silence and cuts a long one, so Sample can index by frames_
        // alone.
        samples_.resize(frames_ * static_cast<size_t>(channels_), 0.0f);
    });
    return samples_;
}

float AudioClip::Sample(double frame, int channel) const {
    if (frame < 0) return 0;
    const size_t n = samplesPerChannel();
    const size_t i = static_cast<size_t>(frame);
    if (i >= n) return 0;
    const float t = static_cast<float>(frame - static_cast<double>(i));
    // A channel beyond the last reads the last one, so a mono clip sounds the same on both sides.
    const size_t c = static_cast<size_t>(channel < channels_ ? channel : channels_ - 1);
    const std::vector<float>& s = samples();
    const float a = s[i * static_cast<size_t>(channels_) + c];
    // The final frame blends towards silence. At frame 2.25 with a = 0.4 and b = 0.8 the result is
    // 0.5.
    const float b = i + 1 < n ? s[(i + 1) * static_cast<size_t>(channels_) + c] : 0.0f;
    return a + (b - a) * t;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    // A minute of CD-quality stereo is 10 MB; a sound file is far shorter.
    std::string error;
    std::optional<std::string> bytes = ReadBoundedFile(path, 64u << 20, error);
    if (!bytes) throw ContentError(path, "", error);
    const std::vector<uint8_t> data(bytes->begin(), bytes->end());
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, &data[at], 4);
        return v;
    };
    auto u16 = [&](size_t at) {
        uint16_t v = 0;
        std::memcpy(&v, &data[at], 2);
        return v;
    };
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(&data[8], "WAVE", 4) != 0) {
        throw ContentError(path, "", "is not a WAV file");
    }
    int channels = 0, rate = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= data.size()) {
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        if (body + size > data.size()) throw ContentError(path, "", "is cut short");
        if (std::memcmp(&data[at], "fmt ", 4) == 0 && size >= 16) {
            if (u16(body) != 1) throw ContentError(path, "fmt", "only PCM WAV files are read");
            channels = u16(body + 2);
            rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
        } else if (std::memcmp(&data[at], "data", 4) == 0) {
            // The format chunk has to come first, since the sample width and channel count are
            // needed to decode the data.
            if (channels < 1 || (bits != 8 && bits != 16))
                throw ContentError(path, "fmt", "needs 8- or 16-bit PCM before the data");
            std::vector<float> samples;
            const size_t bytes = static_cast<size_t>(bits / 8);
            for (size_t i = body; i + bytes <= body + size; i += bytes) {
                // 8-bit samples are unsigned around 128, so 192 becomes 0.5; 16-bit ones are
                // signed, so 16384 becomes 0.5.
                if (bits == 8)
                    samples.push_back((static_cast<float>(data[i]) - 128.0f) / 128.0f);
                else
                    samples.push_back(static_cast<float>(static_cast<int16_t>(u16(i))) / 32768.0f);
            }
            std::string name = path.substr(path.find_last_of('/') + 1);
            return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
        }
        // Chunks are padded to an even size: a 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1);
    }
    throw ContentError(path, "data", "has no sound data");
}

}  // namespace rezo
