/*
 * Crossfades looping clips by giving each its own engine voice and moving its level a little every
 * frame. Play only sets targets and starts the new voice; Advance then does the fading, passes the
 * volumes to the engine and stops voices that have reached silence.
 */
#include "engine/audio/music_player.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace rezo {

MusicPlayer::~MusicPlayer() {
    for (const Track& t : tracks_) AudioEngine::Get().Stop(t.voice);
}

MusicPlayer& MusicPlayer::Get() { return Runtime::Current().Service<MusicPlayer>(); }

float MusicPlayer::Gain(const Track& t) const {
    // A quarter sine wave: halfway through a crossfade both tracks are at about 0.707, whose
    // squares add up to 1.
    return volume * std::sin(std::clamp(t.level, 0.0f, 1.0f) * 1.5707963f);
}

void MusicPlayer::Play(AudioClipRef clip, float fadeSeconds) {
    // Only the latest request is compared, so returning to a clip that is still fading out starts
    // a second voice from its beginning.
    if (clip == current_) return;
    // The huge rate finishes an instant change at the next Advance with time above zero.
    const float rate = fadeSeconds > 0 ? 1.0f / fadeSeconds : 1e9f;
    for (Track& t : tracks_) {
        t.target = 0;
        t.rate = rate;
    }
    current_ = clip;
    if (!clip) return;
    if (!group) group = GroupAudioMixer::Game()->FindGroup("Music");
    Track t;
    t.clip = clip;
    t.level = fadeSeconds > 0 ? 0.0f : 1.0f;
    t.target = 1;
    t.rate = rate;
    VoiceSettings s;
    s.volume = Gain(t);
    s.loop = true;
    s.group = group;
    t.voice = AudioEngine::Get().Play(std::move(clip), s);
    tracks_.push_back(std::move(t));
}

void MusicPlayer::Stop(float fadeSeconds) { Play(nullptr, fadeSeconds); }

std::vector<float> MusicPlayer::Levels() const {
    std::vector<float> out;
    for (const Track& t : tracks_) out.push_back(Gain(t));
    return out;
}

void MusicPlayer::Advance(float seconds) {
    AudioEngine& e = AudioEngine::Get();
    for (Track& t : tracks_) {
        const float step = t.rate * seconds;
        // Clamping at the target makes a faded-out level exactly 0, which the removal test below
        // relies on.
        t.level = t.target > t.level ? std::min(t.target, t.level + step) : std::max(t.target, t.level - step);
        VoiceSettings s;
        s.volume = Gain(t);
        s.loop = true;
        s.group = group;
        e.Update(t.voice, s);
    }
    std::erase_if(tracks_, [&](const Track& t) {
        if (t.target > 0 || t.level > 0) return false;
        e.Stop(t.voice);
        return true;
    });
}

void MusicPlayer::AfterInvocations() {
    // Without a device the voices advance with the frame clock (once a frame, whoever asks).
    AudioEngine::Get().AdvanceSilently(Time::unscaledDeltaTime(), Time::frameCount());
    Advance(Time::unscaledDeltaTime());
}

}  // namespace rezo
