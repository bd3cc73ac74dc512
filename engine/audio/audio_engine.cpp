/*
 * Keeps the list of playing voices and sums them into stereo output. Play appends a voice and
 * returns its id, by which the other calls find it. Positions move forward in Mix when a device
 * pulls sound, or in AdvanceSilently when there is none, and both drop voices that have run out.
 * An id that is no longer in the list is therefore normal: Stop and Update ignore it. The mutex
 * guards the list, which the mixing thread shares with the game.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

namespace rezo {

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioEngine& engine);

AudioEngine& AudioEngine::Get() {
    static AudioEngine engine;
    return engine;
}

bool AudioEngine::OpenDevice() {
    if (device_) return true;
    std::unique_ptr<AudioDevice> d = OpenSdlAudioDevice(*this);
    if (!d) return false;
    SetDevice(std::move(d));
    return true;
}

void AudioEngine::SetDevice(std::unique_ptr<AudioDevice> device) { device_ = std::move(device); }

void AudioEngine::CloseDevice() { device_.reset(); }

int AudioEngine::sampleRate() const { return device_ ? device_->sampleRate() : AudioClip::kSampleRate; }

uint64_t AudioEngine::Play(AudioClipRef clip, const VoiceSettings& settings) {
    // A clip made on first use is made here, not in the device's mixing thread.
    if (clip && device_) clip->samples();
    std::lock_guard lock(mutex_);
    // An id is used up even for a null or empty clip; no voice is stored, so IsPlaying reports
    // false for it at once.
    const uint64_t id = nextId_++;
    if (clip && clip->samplesPerChannel() > 0) voices_.push_back({id, std::move(clip), settings, 0});
    return id;
}

void AudioEngine::Stop(uint64_t voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioEngine::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void AudioEngine::Update(uint64_t voice, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.id == voice) v.settings = settings;
    }
}

bool AudioEngine::IsPlaying(uint64_t voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

float AudioEngine::Time(uint64_t voice) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_) {
        // Divides by the clip's own rate, so this is time within the clip: at pitch 2, one second
        // of listening reads as 2.
        if (v.id == voice) return static_cast<float>(v.position / v.clip->frequency());
    }
    return 0;
}

size_t AudioEngine::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

size_t AudioEngine::PlayingCount(const AudioClipRef& clip) const {
    std::lock_guard lock(mutex_);
    // Compares pointers, so two clips loaded from the same file are counted apart.
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == clip; }));
}

void AudioEngine::Mix(float* out, int frames, int rate) {
    std::lock_guard lock(mutex_);
    // A voice given no group is heard as an effect of the game's mixer (every sound that is not
    // music is one), so the player's master and effects volumes reach every sound.
    const GroupAudioMixer& game = *GroupAudioMixer::Game();
    const AudioMixerGroupRef effects = game.FindGroup("Effects");
    const float ungrouped = (effects ? effects : game.master())->Gain();
    for (Voice& v : voices_) {
        const AudioClip& c = *v.clip;
        // Clip frames per output frame: a 22050 Hz clip mixed at 44100 Hz moves 0.5 at pitch 1.
        // The floor of 0.01 keeps a zero or negative pitch creeping forward, so a voice that does
        // not loop still ends.
        const double step = static_cast<double>(c.frequency()) / rate * std::max(v.settings.pitch, 0.01f);
        const float gain = v.settings.volume * (v.settings.group ? v.settings.group->Gain() : ungrouped);
        const double length = static_cast<double>(c.samplesPerChannel());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.settings.loop) break;
                // Subtracting keeps the fraction across the seam: position 100.5 in a 100-frame
                // clip continues at 0.5.
                v.position -= length;
            }
            // Adds to what the buffer already holds, so the caller has to clear it first. The sum
            // is not limited to -1..1 here.
            out[2 * i] += c.Sample(v.position, 0) * gain;
            out[2 * i + 1] += c.Sample(v.position, 1) * gain;
            v.position += step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        return !v.settings.loop && v.position >= static_cast<double>(v.clip->samplesPerChannel());
    });
}

void AudioEngine::AdvanceSilently(double seconds, int64_t frame) {
    // With a device open, Mix moves the voices and doing it here too would run them at double
    // speed. The frame number lets several callers ask in one frame while only the first has an
    // effect.
    if (device_ || frame == lastSilentFrame_) return;
    lastSilentFrame_ = frame;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const double length = static_cast<double>(v.clip->samplesPerChannel());
        v.position += seconds * v.clip->frequency() * std::max(v.settings.pitch, 0.01f);
        // One long frame can span several loops, hence the remainder: position 250 in a 100-frame
        // clip becomes 50.
        if (v.settings.loop && length > 0) v.position = std::fmod(v.position, length);
    }
    std::erase_if(voices_, [](const Voice& v) {
        return !v.settings.loop && v.position >= static_cast<double>(v.clip->samplesPerChannel());
    });
}

}  // namespace rezo
