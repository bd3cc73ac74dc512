// Every boss's fight as the game builds it: the boss's own music takes over (a crossfade) and
// the camera frames the boss with the player once the fight is on; at the death the boss bar
// hides, the camera lets go and the scene's music comes back.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/audio/music_player.h"
#include "engine/audio/sound_library.h"
#include "game/core/scene_music.h"
#include "game/player/camera_follow.h"
#include "game/player/player_movement.h"
#include "engine/audio/audio_engine.h"

#include <map>
#include <string>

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

// The warnings before an attack are heard, not only seen: the meat boss taking aim, a tesla coil
// charging before its zone bites, the PC's hole stopping under the player before its arm.
struct Telegraph {
    const char* lab;
    const char* clip;
    bool secondPhase;  // the attack comes in the fight's second phase
};

class BossTelegraphSound : public ::testing::TestWithParam<Telegraph> {};

TEST_P(BossTelegraphSound, IsHeardInTheFight) {
    BossScene scene("BossLab", GetParam().lab);
    Boss& boss = scene.Boss<Boss>();
    GameObject& player = scene.Player();
    player.GetComponent<PlayerMovement>()->damageable = false;
    const AudioClipRef clip = SoundLibrary::Get(GetParam().clip);
    ASSERT_NE(clip, nullptr);
    // Into the room (the PC's fight starts as the player walks in), a few metres from the boss.
    const Vec3 at = boss.transform().position();
    player.transform().SetPosition(Vec3(at.x, player.transform().position().y, at.z - 6));
    if (GetParam().secondPhase) {
        ASSERT_TRUE(scene.StepUntil([&] { return boss.bossPhase >= 1; }, 10));
        boss.bossLife = (boss.secondPhaseLife + boss.thirdPhaseLife) * 0.5f;
    }
    EXPECT_TRUE(scene.StepUntil([&] { return AudioEngine::Get().PlayingCount(clip) > 0; }, 40))
        << GetParam().clip << " in the " << GetParam().lab << "'s fight";
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossTelegraphSound,
                         ::testing::Values(Telegraph{"meat", "meat_aim", false}, Telegraph{"scientist", "coil_charge", true},
                                           Telegraph{"pc", "pc_hole", false},
                                           Telegraph{"beetle", "beetle_laser_start", true}),
                         [](const auto& info) { return std::string(info.param.lab); });

TEST(BossMusic, EveryBossFightsToMusicOfItsOwn) {
    std::map<const AudioClip*, std::string> heardIn;
    for (const char* lab : {"beetle", "oni", "scientist", "pc", "meat"}) {
        BossScene scene("BossLab", lab);
        const AudioClipRef music = scene.Boss<Boss>().bossMusic;
        ASSERT_NE(music, nullptr) << lab;
        const auto [at, fresh] = heardIn.emplace(music.get(), lab);
        EXPECT_TRUE(fresh) << lab << " plays " << music->name() << ", the music of " << at->second;
        EXPECT_NE(music, SoundLibrary::Get(SceneMusic::MusicOf("BossLab"))) << lab;
    }
}

}  // namespace
}  // namespace rezo::testing
