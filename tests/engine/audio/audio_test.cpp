/*
 * Checks sound from synthesised clips to the finished mix: rendering, wav reading, group gains and
 * how long voices live. One test plays through SDL's disk driver and reads back the file it wrote;
 * the others open no device and either step world time or call Mix themselves. The engine behind
 * AudioEngine::Get() and the volumes set through GroupAudioMixer::SetVolume are shared across
 * tests, so a test that changes them closes the device, stops its voices or sets the volumes back
 * to 1.
 */
#include "tests/support/test_world.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/content/asset_library.h"
#include "engine/content/content_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace rezo {
namespace {

// Sustain 1 and ramps of only 1 ms hold the tone at its level for nearly its whole length, so the
// clip's peak can be compared with the level asked for.
std::shared_ptr<AudioClip> Tone(float seconds, float level) {
    SoundRecipe r;
    r.name = "tone";
    SoundTone t;
    t.duration = seconds;
    t.volume = level;
    t.sustain = 1;
    t.attack = t.decay = t.release = 0.001f;
    r.tones.push_back(t);
    return Synthesize(r);
}

// Plays a clip through the disk audio driver, which writes the mix to a file faster than real
// time, and returns the loudest sample of that file (0..1).
float LoudestSampleHeard(float musicDecibels, const std::string& file) {
    // SDL looks at these variables when the device is opened, so they must be set before
    // OpenDevice. The delay of 0 takes out the pause between buffers.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    AudioEngine& engine = AudioEngine::Get();
    EXPECT_TRUE(engine.OpenDevice());
    auto mixer = GroupAudioMixer::MakeDefault();
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", musicDecibels));
    {
        // The inner scope destroys the world and its source while the engine's device is still
        // open.
        testing::TestWorld world;
        AudioSource& source = world.Create("Music").AddComponent<AudioSource>();
        source.clip = Tone(0.25f, 0.8f);
        source.outputAudioMixerGroup = mixer->FindGroup("Music");
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        // The device pulls the mix by itself and the world is never stepped, so this waits by the
        // real clock. The 5 s limit turns a voice that never ends into a failed check instead of a
        // hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source.isPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(source.isPlaying());
    }
    // The device is closed before the file is read, so that the driver has finished writing it.
    // The dummy driver is then set for whatever opens a device later.
    engine.CloseDevice();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    std::filesystem::remove(file);
    // A quarter of a second at 44100 frames per second is 11025 samples, even if the mix had only
    // one channel.
    EXPECT_GT(samples.size(), 44100u / 4);
    int peak = 0;
    for (int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return static_cast<float>(peak) / 32767.0f;
}

// Each volume gets its own run and its own file. The quiet run is judged as a ratio to the full
// one, so the tone's own peak cancels out.
TEST(AudioDevice, PlayedClipShowsUpInTheMixAndMusicVolumeAttenuatesIt) {
    const std::string dir = std::filesystem::temp_directory_path().string();
    const float full = LoudestSampleHeard(0.0f, dir + "/rezo_audio_full.raw");
    const float quiet = LoudestSampleHeard(-20.0f, dir + "/rezo_audio_quiet.raw");
    EXPECT_NEAR(full, 0.8f, 0.05f);
    EXPECT_NEAR(quiet / full, 0.1f, 0.01f);  // -20 dB is a tenth of the amplitude
}

TEST(AudioSilent, WithoutADeviceSoundsStillEndOnTime) {
    AudioEngine::Get().CloseDevice();
    testing::TestWorld world;
    AudioSource& source = world.Create("Source").AddComponent<AudioSource>();
    source.clip = Tone(0.5f, 0.5f);
    world.Step();
    source.Play();
    // The one-shot sounds over the clip and is over after about 0.1 s, so at 0.4 s it is the 0.5 s
    // clip that keeps the source playing; at 0.6 s both have ended.
    source.PlayOneShot(Tone(0.1f, 0.5f));
    world.StepSeconds(0.4f);
    EXPECT_TRUE(source.isPlaying());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(source.isPlaying());
    source.loop = true;
    source.Play();
    // Two seconds are about four lengths of the clip, so only looping can keep it playing.
    world.StepSeconds(2.0f);
    EXPECT_TRUE(source.isPlaying());
    // Deactivating the object has to end even a looping sound. The voice count shows that the
    // engine has let go of it too, not just the source.
    world.scene().Find("Source")->SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(AudioEngine::Get().voiceCount(), 0u);
}

TEST(AudioMixing, GroupsMultiplyUpToTheMaster) {
    auto mixer = GroupAudioMixer::MakeDefault();
    mixer->SetFloat("MusicVolume", -6.0f);
    mixer->SetFloat("MasterVolume", -6.0f);
    // Gains multiply, so decibels add: -6 for Music and -6 for Master make -12 dB, a gain of about
    // 0.25. Effects has only the master's -6 dB, about 0.5.
    EXPECT_NEAR(mixer->FindGroup("Music")->Gain(), std::pow(10.0f, -12.0f / 20.0f), 1e-4);
    EXPECT_NEAR(mixer->FindGroup("Effects")->Gain(), std::pow(10.0f, -6.0f / 20.0f), 1e-4);
    mixer->SetFloat("MusicVolume", -80.0f);
    // By the formula -80 dB would be a gain of 0.0001, but it counts as full silence and must be
    // exactly 0. GetFloat still gives back the -80 that was set.
    EXPECT_EQ(mixer->FindGroup("Music")->Gain(), 0.0f);
    float v = 0;
    EXPECT_FALSE(mixer->SetFloat("Nope", 1));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", v));
    EXPECT_EQ(v, -80.0f);
}

// The player's master and effects volumes reach a sound played into no group as they reach an
// effect; the music's volume leaves it alone.
TEST(AudioMixing, TheVolumesReachSoundsOfNoGroupAsEffects) {
    // Every sample is 0.5, so the loudest sample of a mix depends on nothing but the gain. The 32
    // frames mixed below are half of the clip's 64, so it does not run out.
    auto clip = std::make_shared<AudioClip>("one", 1, AudioClip::kSampleRate, std::vector<float>(64, 0.5f));
    auto loudest = [&](AudioMixerGroupRef group) {
        // Stopping everything before and after leaves this one voice alone in the mix.
        AudioEngine::Get().StopAll();
        VoiceSettings settings;
        settings.group = std::move(group);
        AudioEngine::Get().Play(clip, settings);
        std::vector<float> out(2 * 32, 0.0f);
        AudioEngine::Get().Mix(out.data(), 32, AudioClip::kSampleRate);
        AudioEngine::Get().StopAll();
        return *std::max_element(out.begin(), out.end());
    };
    const float full = loudest(nullptr);
    ASSERT_GT(full, 0.0f);
    GroupAudioMixer::SetVolume("Master", 0.5f);
    EXPECT_NEAR(loudest(nullptr) / full, 0.5f, 1e-4);
    EXPECT_NEAR(loudest(GroupAudioMixer::Game()->FindGroup("Effects")) / full, 0.5f, 1e-4);
    // Master goes back to 1 first, so the 0.25 that follows comes from Effects alone.
    GroupAudioMixer::SetVolume("Master", 1.0f);
    GroupAudioMixer::SetVolume("Effects", 0.25f);
    EXPECT_NEAR(loudest(nullptr) / full, 0.25f, 1e-4);
    GroupAudioMixer::SetVolume("Music", 0.0f);
    EXPECT_NEAR(loudest(nullptr) / full, 0.25f, 1e-4);
    GroupAudioMixer::SetVolume("Music", 1.0f);
    GroupAudioMixer::SetVolume("Effects", 1.0f);
    // With all volumes back at 1 the first level must return, which also shows that nothing is
    // left over for later tests.
    EXPECT_NEAR(loudest(nullptr), full, 1e-6);
}

TEST(SoundLibrary, EveryRecipeSoundsAndUnknownNamesAreContentErrors) {
    const auto names = SoundLibrary::Names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        AudioClipRef clip = SoundLibrary::Get(name);
        float peak = 0;
        for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
        // The bounds mean that a recipe is neither close to silent nor beyond full scale.
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_THROW(SoundLibrary::Get("no such sound"), ContentError);
}

TEST(SoundLibrary, ClipsRenderedOnFirstUseKnowTheirLengthAtOnceAndMatchEagerRendering) {
    for (const SoundRecipe& recipe : SoundLibrary::ReadRecipes(DataPath("audio/sounds.json"))) {
        const auto later = SynthesizeOnUse(recipe);
        const auto now = Synthesize(recipe);
        // The length is asked for before anything touches the samples, so it has to come from the
        // recipe and not from a finished rendering.
        EXPECT_EQ(later->samplesPerChannel(), now->samplesPerChannel()) << recipe.name;
        EXPECT_EQ(later->length(), now->length()) << recipe.name;
        // Position 100.5 lies between two frames, so both clips must also agree on the value
        // between samples.
        EXPECT_EQ(later->Sample(100.5, 0), now->Sample(100.5, 0)) << recipe.name;
        EXPECT_TRUE(later->samples() == now->samples()) << recipe.name;
    }
}

TEST(AudioClip, ReadsA16BitWavFile) {
    const std::string path = (std::filesystem::temp_directory_path() / "rezo_test.wav").string();
    {
        std::ofstream out(path, std::ios::binary);
        const int16_t samples[4] = {0, 16384, -16384, 32767};
        // These write the machine's own byte order, which is the little-endian order of a wav file
        // only on a little-endian machine.
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 36 bytes of headers and 8 of samples
        // make 44.
        u32(36 + sizeof samples);
        out.write("WAVEfmt ", 8);
        // The format chunk: 16 bytes long, PCM, one channel, 22050 frames per second, 22050 * 2 =
        // 44100 bytes per second, 2 bytes per frame, 16 bits per sample.
        u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
        out.write("data", 4);
        u32(sizeof samples);
        out.write(reinterpret_cast<const char*>(samples), sizeof samples);
    }
    // The block above has closed the stream, so the file is complete here. It is deleted before
    // the checks, which read the clip alone.
    auto clip = AudioClip::LoadWav(path);
    std::filesystem::remove(path);
    EXPECT_EQ(clip->frequency(), 22050);
    ASSERT_EQ(clip->samplesPerChannel(), 4u);
    // 16384 is half of 16-bit full scale; the tolerance accepts division by 32767 as well as by
    // 32768.
    EXPECT_NEAR(clip->samples()[1], 0.5f, 1e-4);
    EXPECT_NEAR(clip->samples()[2], -0.5f, 1e-4);
}

}  // namespace
}  // namespace rezo
