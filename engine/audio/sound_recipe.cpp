/*
 * Turns the JSON description of a sound into mono samples. Read validates the fields and fills a
 * SoundRecipe; its limits keep the later arithmetic clear of zero durations and frequencies.
 * Render adds up the tones, each an oscillator passed through a low-pass filter and an envelope.
 * Synthesize renders at once, while SynthesizeOnUse gives the clip its frame count now and a
 * function to render with later, so FrameCount and Render must agree on the length.
 */
#include "engine/audio/sound_recipe.h"

#include "engine/content/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rezo {

// For a one-shot sound this is the end of the tone that finishes last, release included: a start
// of 0.5, a duration of 0.2 and a release of 0.05 end at 0.75 seconds.
float SoundRecipe::length() const {
    if (loopLength > 0) return loopLength;
    float end = 0;
    for (const SoundTone& t : tones) end = std::max(end, t.start + t.duration + t.release);
    return end;
}

SoundRecipe SoundRecipe::Read(JsonReader& r) {
    SoundRecipe s;
    s.name = r.String("name");
    s.volume = r.OptionalFloat("volume", 1.0f, 0.0f, 4.0f);
    s.loopLength = r.OptionalFloat("loopLength", 0.0f, 0.0f, 600.0f);
    for (JsonReader& t : r.Objects("tones")) {
        SoundTone tone;
        const std::string wave = t.Enum("wave", {"sine", "square", "saw", "triangle", "noise"});
        tone.wave = wave == "sine"       ? Waveform::Sine
                    : wave == "square"   ? Waveform::Square
                    : wave == "saw"      ? Waveform::Saw
                    : wave == "triangle" ? Waveform::Triangle
                                         : Waveform::Noise;
        tone.start = t.OptionalFloat("start", 0.0f, 0.0f, 600.0f);
        tone.duration = t.Float("duration", 0.001f, 600.0f);
        tone.frequency = t.OptionalFloat("frequency", 440.0f, 1.0f, 20000.0f);
        // Without an end frequency the pitch stays level, because the ratio used for the slide in
        // Render is then 1.
        tone.frequencyEnd = t.OptionalFloat("frequencyEnd", tone.frequency, 1.0f, 20000.0f);
        tone.volume = t.OptionalFloat("volume", 0.5f, 0.0f, 4.0f);
        // From here to release, the fallbacks are the defaults declared in SoundTone.
        tone.attack = t.OptionalFloat("attack", tone.attack, 0.0f, 60.0f);
        tone.decay = t.OptionalFloat("decay", tone.decay, 0.0f, 60.0f);
        tone.sustain = t.OptionalFloat("sustain", tone.sustain, 0.0f, 1.0f);
        tone.release = t.OptionalFloat("release", tone.release, 0.0f, 60.0f);
        tone.vibrato = t.OptionalFloat("vibrato", 0.0f, 0.0f, 12.0f);
        tone.vibratoRate = t.OptionalFloat("vibratoRate", 6.0f, 0.0f, 100.0f);
        tone.lowpass = t.OptionalFloat("lowpass", 1.0f, 0.001f, 1.0f);
        t.Finish();
        s.tones.push_back(tone);
    }
    if (s.tones.empty()) r.Fail("tones", "a sound needs at least one tone (an empty list is silence)");
    r.Finish();
    return s;
}

namespace {
// Rises to 1 over the attack, falls to the sustain level over the decay, holds until the duration
// is up, then fades over the release. With the default tone, 0.03 s lies halfway through the decay
// and gives 1 - 0.3 * 0.5 = 0.85; 0.225 s lies halfway through the release and gives 0.7 * 0.5 =
// 0.35. The tiny floors on the divisors avoid dividing by zero.
float Envelope(const SoundTone& t, float time) {
    if (time < 0) return 0;
    if (time < t.attack) return time / std::max(t.attack, 1e-6f);
    if (time < t.attack + t.decay)
        return 1.0f - (1.0f - t.sustain) * (time - t.attack) / std::max(t.decay, 1e-6f);
    if (time < t.duration) return t.sustain;
    const float r = (time - t.duration) / std::max(t.release, 1e-6f);
    return r >= 1 ? 0.0f : t.sustain * (1.0f - r);
}

// A loop is rounded to the nearest frame and never has zero frames, since Render takes a remainder
// by this count. A one-shot sound is rounded up with one frame to spare: 0.25 s at 44100 Hz is
// 11025 + 1 = 11026 frames.
size_t FrameCount(const SoundRecipe& recipe, int rate) {
    if (recipe.loopLength > 0) return std::max<size_t>(1, static_cast<size_t>(std::lround(recipe.loopLength * static_cast<float>(rate))));
    return static_cast<size_t>(std::ceil(recipe.length() * static_cast<float>(rate))) + 1;
}

std::vector<float> Render(const SoundRecipe& recipe, int rate) {
    const size_t frames = FrameCount(recipe, rate);
    std::vector<float> out(frames, 0.0f);
    const float dt = 1.0f / static_cast<float>(rate);
    // The fixed seed makes every render of a recipe the same. The noise tones share this one
    // sequence, so reordering them changes their samples.
    uint32_t noise = 0x1234567u;
    const bool loop = recipe.loopLength > 0;
    for (const SoundTone& t : recipe.tones) {
        const size_t first = static_cast<size_t>(t.start * static_cast<float>(rate));
        const size_t count = static_cast<size_t>((t.duration + t.release) * static_cast<float>(rate));
        double phase = 0;
        float filtered = 0, held = 0;
        // A one-shot tone stops at the end of the buffer, while a loop's tone runs its full length
        // and wraps.
        for (size_t k = 0; k < count && (loop || first + k < frames); ++k) {
            const float time = static_cast<float>(k) * dt;
            // Reaches 1 when the duration is up and stays there, so the release sounds at the end
            // frequency. Halfway through a slide from 440 to 880 Hz the pitch is 440 * 2^0.5,
            // about 622 Hz.
            const float along = std::min(time / t.duration, 1.0f);
            // Slides are exponential, as pitch is heard.
            float f = t.frequency * std::pow(t.frequencyEnd / t.frequency, along);
            // The depth is in semitones, so 12 swings the frequency between half and double.
            if (t.vibrato > 0)
                f *= std::pow(2.0f, t.vibrato / 12.0f * std::sin(6.2831853f * t.vibratoRate * time));
            // The phase is summed step by step rather than computed as frequency times time, which
            // keeps the wave continuous while the pitch moves.
            phase += static_cast<double>(f * dt);
            const float p = static_cast<float>(phase - std::floor(phase));
            float v = 0;
            switch (t.wave) {
                case Waveform::Sine:
                    v = std::sin(6.2831853f * p);
                    break;
                case Waveform::Square:
                    v = p < 0.5f ? 0.6f : -0.6f;
                    break;
                case Waveform::Saw:
                    v = (2.0f * p - 1.0f) * 0.7f;
                    break;
                case Waveform::Triangle:
                    v = 1.0f - 4.0f * std::abs(p - 0.5f);
                    break;
                case Waveform::Noise: {
                    // A new random value each cycle of the frequency: high frequencies hiss, low ones rumble.
                    if (phase >= 1.0) {
                        phase -= std::floor(phase);
                        noise = noise * 1664525u + 1013904223u;
                        // The top 24 bits, divided by 2^23, give a value from 0 to just under 2,
                        // shifted here to the range from -1 to just under 1.
                        held = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
                    }
                    v = held;
                    break;
                }
            }
            // Moves part of the way to the new value at each sample. With lowpass 0.25 and a
            // steady input of 1 the output goes 0.25, 0.4375 and on towards 1; with lowpass 1 it
            // equals the input.
            filtered += (v - filtered) * t.lowpass;
            // A loop's tails wrap round onto its start.
            out[(first + k) % frames] += filtered * t.volume * Envelope(t, time);
        }
    }
    // Applied to the sum, since overlapping tones can add up to more than full scale.
    for (float& s : out) s = std::clamp(s * recipe.volume, -1.0f, 1.0f);
    return out;
}
}  // namespace

std::shared_ptr<AudioClip> Synthesize(const SoundRecipe& recipe, int rate) {
    return std::make_shared<AudioClip>(recipe.name, 1, rate, Render(recipe, rate));
}

// The function keeps its own copy of the recipe, because it may run long after the caller's is
// gone.
std::shared_ptr<AudioClip> SynthesizeOnUse(const SoundRecipe& recipe, int rate) {
    return std::make_shared<AudioClip>(recipe.name, 1, rate, FrameCount(recipe, rate),
                                       [recipe, rate] { return Render(recipe, rate); });
}

}  // namespace rezo
