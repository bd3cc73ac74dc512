#pragma once
// AudioSource: plays clips on its object: one clip that Play starts (and restarts), looping or
// not, plus any number of overlapping one-shots; into a mixer group. Disabling it or its object
// stops what it plays.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/group_audio_mixer.h"
#include "engine/core/behaviour.h"

#include <cstdint>
#include <vector>

namespace rezo {

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    AudioMixerGroupRef outputAudioMixerGroup;

    void Play();
    void Stop();
    // Plays `clip` once over whatever else plays, at volume times `volumeScale`.
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);
    // The main clip is playing.
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    VoiceSettings Settings(float scale) const;
    uint64_t voice_ = 0;
    std::vector<std::pair<uint64_t, float>> oneShots_;
};

}  // namespace rezo
