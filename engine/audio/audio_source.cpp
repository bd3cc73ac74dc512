/*
 * Turns the fields of a source into voices of the shared engine and keeps only their ids: one for
 * the main clip, where 0 means none, and a list for the one-shots. Settings are copied into a
 * voice when it starts, and the per-frame update sends them again, so field changes are heard
 * while a sound plays.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/time.h"

namespace rezo {

AudioSource::~AudioSource() {
    AudioEngine& e = AudioEngine::Get();
    if (voice_) e.Stop(voice_);
    for (auto& [id, scale] : oneShots_) e.Stop(id);
}

VoiceSettings AudioSource::Settings(float scale) const {
    VoiceSettings s;
    // Muting sets the volume to zero and leaves the voice running, so unmuting resumes at the
    // point the sound would have reached.
    s.volume = mute ? 0.0f : volume * scale;
    s.pitch = pitch;
    s.loop = false;
    s.group = outputAudioMixerGroup;
    return s;
}

// The old voice is stopped before the checks, so playing with no clip or on a disabled source also
// ends the current sound.
void AudioSource::Play() {
    AudioEngine& e = AudioEngine::Get();
    if (voice_) e.Stop(voice_);
    voice_ = 0;
    if (!clip || !isActiveAndEnabled()) return;
    VoiceSettings s = Settings(1);
    s.loop = loop;
    voice_ = e.Play(clip, s);
}

void AudioSource::Stop() {
    AudioEngine& e = AudioEngine::Get();
    if (voice_) e.Stop(voice_);
    voice_ = 0;
    for (auto& [id, scale] : oneShots_) e.Stop(id);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // The scale is stored with the id because later updates must multiply it into the current
    // volume again.
    oneShots_.emplace_back(AudioEngine::Get().Play(std::move(oneShot), Settings(volumeScale)), volumeScale);
}

bool AudioSource::isPlaying() const { return voice_ && AudioEngine::Get().IsPlaying(voice_); }

float AudioSource::time() const { return voice_ ? AudioEngine::Get().Time(voice_) : 0.0f; }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    AudioEngine& e = AudioEngine::Get();
    e.AdvanceSilently(Time::unscaledDeltaTime(), Time::frameCount());
    // Volume, pitch and loop changes reach the sounds already playing.
    if (voice_) {
        VoiceSettings s = Settings(1);
        s.loop = loop;
        e.Update(voice_, s);
    }
    // Ended one-shots are dropped here, otherwise the list would grow with each one played.
    std::erase_if(oneShots_, [&](const auto& v) { return !e.IsPlaying(v.first); });
    for (auto& [id, scale] : oneShots_) e.Update(id, Settings(scale));
}

}  // namespace rezo
