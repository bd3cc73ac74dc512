// Every boss's fight as the game builds it: the boss's own music takes over (a crossfade) once
// the fight is on, and at the death the boss bar hides and the scene's music comes back.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/audio/music_player.h"
#include "engine/audio/sound_library.h"
#include "game/core/scene_music.h"

namespace rezo::testing {
namespace {

class BossFightSound : public ::testing::TestWithParam<const char*> {};

TEST_P(BossFightSound, MusicChangesForTheFightAndTheBarHidesAtTheDeath) {
    BossScene lab("BossLab", GetParam());
    Boss& boss = lab.Boss<Boss>();
    const AudioClipRef sceneMusic = SoundLibrary::Get(SceneMusic::MusicOf("BossLab"));
    ASSERT_NE(sceneMusic, nullptr);
    ASSERT_TRUE(lab.StepUntil([&] { return boss.bossPhase == 1; }, 4));
    lab.Step();
    ASSERT_NE(boss.bossMusic, nullptr);
    EXPECT_EQ(MusicPlayer::Get().current(), boss.bossMusic);
    GameObject* bar = GameObject::Find("BossBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->activeSelf());

    boss.bossLife = 0;
    lab.Step(2);
    EXPECT_TRUE(boss.bossIsDead);
    EXPECT_FALSE(bar->activeSelf()) << "no empty bar stays on screen";
    EXPECT_EQ(MusicPlayer::Get().current(), sceneMusic);
    lab.Seconds(3);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(MusicPlayer::Get().voiceCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossFightSound, ::testing::Values("beetle", "oni"));

}  // namespace
}  // namespace rezo::testing
