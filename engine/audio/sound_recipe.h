#pragma once
// SoundRecipe: how to synthesise one of the game's sounds: tones (sine, square, saw, triangle
// or noise) each with a start, a length, a pitch that slides from one frequency to another, a
// volume and an attack-decay-sustain-release envelope. The file format is in data/audio/README.md.

#include "engine/audio/audio_clip.h"

#include <string>
#include <vector>

namespace rezo {

class JsonReader;

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

struct SoundTone {
    Waveform wave = Waveform::Sine;
    float start = 0;  // seconds into the sound
    float duration = 0.2f;
    float frequency = 440;
    float frequencyEnd = 440;
    float volume = 0.5f;
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;  // seconds, level, seconds
    float vibrato = 0;                                                      // depth in semitones
    float vibratoRate = 6;
    float lowpass = 1;  // 1: none; lower values darken noise and harsh waves
};

struct SoundRecipe {
    std::string name;
    float volume = 1;
    // A loop's length in seconds (0: not a loop). The clip is exactly this long and whatever
    // sounds past its end is heard again from its start, so the loop joins without a gap.
    float loopLength = 0;
    std::vector<SoundTone> tones;

    float length() const;
    static SoundRecipe Read(JsonReader& reader);
};

// Renders a recipe to a mono clip (deterministic: the same recipe gives the same samples).
std::shared_ptr<AudioClip> Synthesize(const SoundRecipe& recipe, int sampleRate = AudioClip::kSampleRate);
// The same clip, its samples rendered only when first asked for (its length is known at once).
std::shared_ptr<AudioClip> SynthesizeOnUse(const SoundRecipe& recipe, int sampleRate = AudioClip::kSampleRate);

}  // namespace rezo
