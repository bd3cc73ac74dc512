// The music: a loop recipe is exactly its length with its tails wrapped onto its start, so every
// music track of the game loops without a gap or a click; the player crossfades at equal power,
// keeps a clip asked for again, and plays on through a scene change until the next asks.
#include "tests/support/test_world.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/music_player.h"
#include "engine/audio/sound_library.h"
#include "engine/content/asset_library.h"
#include "engine/content/json_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rezo {
namespace {

SoundTone Held(float start, float duration, float release) {
    SoundTone t;
    t.wave = Waveform::Sine;
    t.start = start;
    t.duration = duration;
    t.volume = 0.5f;
    t.sustain = 1;
    t.attack = t.decay = 0.001f;
    t.release = release;
    return t;
}

double Rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += double(s[(from + i) % s.size()]) * s[(from + i) % s.size()];
    return std::sqrt(sum / double(count));
}

TEST(LoopRecipe, IsExactlyItsLengthAndItsTailsSoundAgainFromTheStart) {
    SoundRecipe r;
    r.name = "loop";
    r.loopLength = 1.0f;
    r.tones.push_back(Held(0.8f, 0.4f, 0.1f));  // rings 0.3 s past the end
    const auto clip = Synthesize(r, 1000);
    ASSERT_EQ(clip->samplesPerChannel(), 1000u);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    const std::vector<float>& s = clip->samples();
    EXPECT_GT(Rms(s, 50, 100), 0.2) << "the tone's held part wraps onto the start";
    EXPECT_LT(Rms(s, 400, 300), 1e-6) << "nothing sounds between the tail and the note";
    // Without a loop the clip runs to the end of the release.
    r.loopLength = 0;
    EXPECT_GE(Synthesize(r, 1000)->samplesPerChannel(), 1300u);
}

// Every music recipe the game has, from the file the music player is fed from.
std::vector<std::string> MusicNames() {
    std::vector<std::string> names;
    for (const SoundRecipe& r : SoundLibrary::ReadRecipes(DataPath("audio/music.json"))) names.push_back(r.name);
    return names;
}

class MusicTrack : public ::testing::TestWithParam<std::string> {};

// Across the loop's seam the sound goes on as loud as around it, and no sample jumps further
// than the track's own steps do elsewhere (a cut would click).
TEST_P(MusicTrack, LoopsWithoutAGapOrAClick) {
    const AudioClipRef clip = SoundLibrary::Get(GetParam());
    const std::vector<float>& s = clip->samples();
    const size_t n = s.size();
    const size_t window = AudioClip::kSampleRate / 10;
    ASSERT_GT(n, 20 * window);
    double mean = 0;
    for (size_t at = 0; at + window <= n; at += window) mean += Rms(s, at, window);
    mean /= double(n / window);
    EXPECT_GT(Rms(s, n - window / 2, window), 0.3 * mean) << "a quiet gap at the seam";
    float step = 0;
    for (size_t i = 1; i < n; ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s[0] - s[n - 1]), step + 1e-6f);
    // Played looping through the mixer, the seam is heard as the rest: no frame of silence.
    AudioEngine& engine = AudioEngine::Get();
    engine.StopAll();
    VoiceSettings loop;
    loop.loop = true;
    engine.Play(clip, loop);
    std::vector<float> mixed(2 * n, 0.0f);
    engine.Mix(mixed.data(), static_cast<int>(n), clip->frequency());
    std::vector<float> across(2 * window, 0.0f);
    engine.Mix(across.data(), static_cast<int>(window), clip->frequency());
    engine.StopAll();
    for (size_t i = 0; i < window; ++i) ASSERT_FLOAT_EQ(across[2 * i], s[i]) << "the second time round, frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Game, MusicTrack, ::testing::ValuesIn(MusicNames()),
                         [](const auto& info) { return info.param; });

std::shared_ptr<AudioClip> LoopOf(float level) {
    SoundRecipe r;
    r.name = "bed";
    r.loopLength = 1;
    SoundTone t = Held(0, 1, 0);
    t.volume = level;
    r.tones.push_back(t);
    return Synthesize(r, 8000);
}

TEST(MusicPlayer, CrossfadesAtEqualPowerAndKeepsAClipAskedForAgain) {
    testing::TestWorld world;
    AudioEngine::Get().StopAll();
    MusicPlayer& music = MusicPlayer::Get();
    const auto a = LoopOf(0.5f), b = LoopOf(0.4f);
    music.Play(a, 1.0f);
    world.StepSeconds(1.2f);
    const float full = music.volume;
    ASSERT_EQ(music.Levels(), std::vector<float>{full});
    music.Play(a, 1.0f);
    EXPECT_EQ(music.voiceCount(), 1u) << "the same music goes on, not restarted";
    EXPECT_EQ(AudioEngine::Get().PlayingCount(a), 1u);

    music.Play(b, 1.0f);
    EXPECT_EQ(music.current(), b);
    world.StepSeconds(0.5f);
    std::vector<float> mid = music.Levels();
    ASSERT_EQ(mid.size(), 2u);
    EXPECT_NEAR(mid[0] * mid[0] + mid[1] * mid[1], full * full, 0.02f) << "the level holds through the change";
    EXPECT_NEAR(mid[0], mid[1], 0.1f);
    world.StepSeconds(0.6f);
    EXPECT_EQ(music.Levels(), std::vector<float>{full});
    EXPECT_EQ(AudioEngine::Get().PlayingCount(a), 0u) << "the old music has stopped";
    EXPECT_EQ(AudioEngine::Get().PlayingCount(b), 1u);

    music.Stop(0.5f);
    world.StepSeconds(0.6f);
    EXPECT_EQ(music.voiceCount(), 0u);
    EXPECT_EQ(AudioEngine::Get().PlayingCount(b), 0u);
}

TEST(MusicPlayer, PlaysIntoTheMusicGroupAndOnThroughASceneChange) {
    testing::TestWorld world;
    world.runtime().scenes().Register("Next", 1, [](Scene&) {});
    AudioEngine::Get().StopAll();
    MusicPlayer& music = MusicPlayer::Get();
    EXPECT_TRUE(music.group == nullptr || music.group->name() == "Music");
    const auto a = LoopOf(0.5f);
    music.Play(a, 0.2f);
    EXPECT_EQ(music.group, GroupAudioMixer::Game()->FindGroup("Music"));
    world.runtime().scenes().LoadScene("Next");
    world.Step(10);
    EXPECT_EQ(world.scene().name(), "Next");
    EXPECT_EQ(AudioEngine::Get().PlayingCount(a), 1u);
    // The player's music volume is heard on top of the mixer's.
    ASSERT_TRUE(GroupAudioMixer::SetVolume("Music", 0.5f));
    EXPECT_FLOAT_EQ(GroupAudioMixer::Volume("Music"), 0.5f);
    EXPECT_NEAR(music.group->Gain(), 0.5f * std::pow(10.0f, music.group->volumeDecibels() / 20), 1e-4);
    EXPECT_FALSE(GroupAudioMixer::SetVolume("Voices", 0.5f));
    GroupAudioMixer::SetVolume("Music", 1);
    music.Stop(0);
    world.Step();
}

}  // namespace
}  // namespace rezo
