#pragma once
// AudioController: turns a 0..1 music volume into the mixer's "MusicVolume" in decibels
// (log10 of the volume times 30). Dialogue and pop-ups lower the music while open.

#include "engine/audio/audio_mixer.h"
#include "engine/core/behaviour.h"

#include <memory>

namespace rezo {

class AudioController : public Behaviour {
public:
    // The lowest level the mixer is given: a volume of 0 would be minus infinity decibels.
    static constexpr float kSilenceDecibels = -80.0f;

    std::shared_ptr<AudioMixer> mixer;  // set by the template
    float musicVolume = 0;

    void SetMusicVolume(float value);

protected:
    void Awake() override;
};

}  // namespace rezo
