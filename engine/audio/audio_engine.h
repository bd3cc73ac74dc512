#pragma once
// AudioEngine: the process's playing voices and the sound device. It mixes every voice (a clip
// at a volume and pitch, looping or not, into a mixer group) to stereo. With a device open
// (SDL2_mixer, engine/audio/sdl/) the device's thread pulls the mix; with none the game goes on
// silently and voices advance with the frame clock, so `isPlaying` still ends on time.

#include "engine/audio/audio_clip.h"
#include "engine/audio/group_audio_mixer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace rezo {

// The backend that pulls mixed sound; opened by the executable in window mode.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int sampleRate() const = 0;
};

struct VoiceSettings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    AudioMixerGroupRef group;  // null: as an effect of the game's mixer (its "Effects" group)
};

class AudioEngine {
public:
    static AudioEngine& Get();

    // Opens the SDL2_mixer device; false (and a log line) when none opens: the game stays silent.
    bool OpenDevice();
    void CloseDevice();
    bool hasDevice() const { return static_cast<bool>(device_); }
    int sampleRate() const;

    // Returns the voice's id (never 0).
    uint64_t Play(AudioClipRef clip, const VoiceSettings& settings);
    void Stop(uint64_t voice);
    void Update(uint64_t voice, const VoiceSettings& settings);
    bool IsPlaying(uint64_t voice) const;
    // Seconds played into the clip.
    float Time(uint64_t voice) const;
    size_t voiceCount() const;
    // How many voices play this clip now.
    size_t PlayingCount(const AudioClipRef& clip) const;
    void StopAll();

    // Adds `frames` stereo frames of the mix into `out` (interleaved L, R), at `rate` Hz, and
    // advances the voices. The device thread calls it; tests may too.
    void Mix(float* out, int frames, int rate);
    // Without a device: advances the voices by the frame's time (once per frame).
    void AdvanceSilently(double seconds, int64_t frame);

    // Set by the SDL backend.
    void SetDevice(std::unique_ptr<AudioDevice> device);

private:
    struct Voice {
        uint64_t id;
        AudioClipRef clip;
        VoiceSettings settings;
        double position = 0;  // frames of the clip
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    uint64_t nextId_ = 1;
    int64_t lastSilentFrame_ = -1;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace rezo
