#pragma once
// MusicPlayer: the game's music: one looping clip at a time, into the mixer's Music group.
// Asking for another clip crossfades from the one playing (equal power, so the level holds
// through the change). It is a runtime service, so the music goes on across a scene change
// until the next scene asks for its own. Fades run on unscaled time: a pause or a hit-stop
// does not hold them.

#include "engine/audio/audio_clip.h"
#include "engine/audio/group_audio_mixer.h"
#include "engine/core/runtime.h"

#include <cstdint>
#include <vector>

namespace rezo {

class MusicPlayer : public FrameSystem {
public:
    static constexpr float kCrossfadeSeconds = 1.5f;

    ~MusicPlayer() override;
    // The current runtime's player.
    static MusicPlayer& Get();

    // Loops `clip` (null: silence), fading in over `fadeSeconds` while whatever played fades
    // out. Asking again for the clip already playing changes nothing.
    void Play(AudioClipRef clip, float fadeSeconds = kCrossfadeSeconds);
    void Stop(float fadeSeconds = kCrossfadeSeconds);
    // The clip asked for last (null when none or after Stop).
    const AudioClipRef& current() const { return current_; }
    // The volume each playing voice is given now, newest last (for tests and the trace).
    std::vector<float> Levels() const;
    size_t voiceCount() const { return tracks_.size(); }

    // Group the music plays into (the game mixer's "Music" unless told otherwise).
    AudioMixerGroupRef group;
    // Volume of the music at full level, under the group's.
    float volume = 1;

    void AfterInvocations() override;

private:
    struct Track {
        uint64_t voice = 0;
        AudioClipRef clip;
        float level = 0;   // 0..1 along the fade
        float target = 0;  // 1 fading in or held, 0 fading out
        float rate = 1;    // level per second
    };
    float Gain(const Track& t) const;
    void Advance(float seconds);
    std::vector<Track> tracks_;
    AudioClipRef current_;
};

}  // namespace rezo
