// The music volume in decibels.
#include "game/core/audio_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// Checks how a music volume becomes the decibels sent to the mixer, which volume a new controller
// starts with, and that a controller without a mixer still stores what it is given. The mixer is a
// recording one made with the single parameter "MusicVolume", so the tests read back what the
// controller sent.
struct VolumeCase {
    float volume;
    float decibels;
};

class MusicVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MusicVolume, IsThirtyTimesTheLogOfTheVolume) {
    testing::TestWorld world;
    auto mixer = std::make_shared<RecordingAudioMixer>(std::vector<std::string>{"MusicVolume"});
    AudioController& audio = world.Create().AddComponent<AudioController>();
    audio.mixer = mixer;
    audio.SetMusicVolume(GetParam().volume);
    // A start value that no case expects, so a level that was never written cannot pass for a
    // right one.
    float db = 1234;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, GetParam().decibels, 0.01f);
    EXPECT_EQ(audio.musicVolume, GetParam().volume);
}

// 30 * log10(0.7) is -4.647 and 30 * log10(0.3) is -15.686. Zero has no finite logarithm, so
// silence is expected at -80 dB.
INSTANTIATE_TEST_SUITE_P(Values, MusicVolume,
                         ::testing::Values(VolumeCase{1.0f, 0.0f}, VolumeCase{0.7f, -4.647f},
                                           VolumeCase{0.3f, -15.686f}, VolumeCase{0.0f, -80.0f}));

TEST(AudioController, StartsAtThreeTenthsWhenCreated) {
    testing::TestWorld world;
    auto mixer = std::make_shared<RecordingAudioMixer>(std::vector<std::string>{"MusicVolume"});
    Template t("Audio", [&](GameObject& root) { root.AddComponent<AudioController>().mixer = mixer; });
    GameObject& o = Instantiate(t);
    EXPECT_FLOAT_EQ(o.GetComponent<AudioController>()->musicVolume, 0.3f);
    // Start-up sends the volume to the mixer once, as 30 * log10(0.3).
    ASSERT_EQ(mixer->history().size(), 1u);
    EXPECT_NEAR(mixer->history()[0].second, -15.686f, 0.01f);
}

TEST(AudioController, WithoutAMixerOnlyKeepsTheVolume) {
    testing::TestWorld world;
    AudioController& audio = world.Create().AddComponent<AudioController>();
    audio.SetMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.7f);
}

}  // namespace
}  // namespace rezo
