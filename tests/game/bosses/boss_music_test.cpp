// Every boss's fight as the game builds it: the boss's own music takes over (a crossfade) and
// the camera frames the boss with the player once the fight is on; at the death the boss bar
// hides, the camera lets go and the scene's music comes back.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/audio/music_player.h"
#include "engine/audio/sound_library.h"
#include "game/core/scene_music.h"
#include "game/player/camera_follow.h"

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
    const CameraFollow* rig = GameObject::Find("Camera")->GetComponent<CameraFollow>();
    EXPECT_EQ(rig->frameTarget.get(), &boss.transform()) << "the camera holds the boss with the player";

    boss.bossLife = 0;
    lab.Step(2);
    EXPECT_TRUE(boss.bossIsDead);
    EXPECT_FALSE(bar->activeSelf()) << "no empty bar stays on screen";
    EXPECT_EQ(MusicPlayer::Get().current(), sceneMusic);
    EXPECT_EQ(rig->frameTarget.get(), nullptr);
    lab.Seconds(3);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(MusicPlayer::Get().voiceCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossFightSound, ::testing::Values("beetle", "oni"));

}  // namespace
}  // namespace rezo::testing
