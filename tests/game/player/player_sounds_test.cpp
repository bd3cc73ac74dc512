// The player is heard: a dash, and a hit taken from a real attack (the beetle's ray), each play
// their sound into the effects; a hit the dash's immunity turns away plays none.
#include "tests/game/bosses/boss_fixture.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/sound_library.h"
#include "game/bosses/beetle_boss.h"
#include "game/player/player_movement.h"

namespace rezo::testing {
namespace {

TEST(PlayerSounds, ADashAndARealHitAreHeard) {
    BossScene lab("BossLab", "beetle");
    auto& beetle = lab.Boss<BeetleBoss>();
    ASSERT_TRUE(lab.StepUntil([&] { return beetle.bossPhase == 1; }, 4));
    AudioEngine& audio = AudioEngine::Get();
    const AudioClipRef hurt = SoundLibrary::Get("hurt"), dash = SoundLibrary::Get("dash");
    GameObject& player = lab.Player();
    auto& movement = *player.GetComponent<PlayerMovement>();
    ASSERT_EQ(movement.hurtSound, hurt);
    lab.Seconds(1);
    EXPECT_EQ(audio.PlayingCount(hurt), 0u);

    movement.Dash();
    EXPECT_EQ(audio.PlayingCount(dash), 1u);
    // Immune while dashing: the ray's touch does nothing, and nothing is heard.
    movement.Hurt(100);
    EXPECT_EQ(audio.PlayingCount(hurt), 0u);
    lab.Seconds(1);

    beetle.rotateForce = 0;
    beetle.timeBtwShoot = 1000;
    GameObject& ray = *beetle.ray;
    ray.SetActive(true);
    movement.knockbackable = false;
    Vec3 in = ray.transform().position() + ray.transform().forward() * 6.0f;
    in.y = player.transform().position().y;
    player.transform().SetPosition(in);
    const float life = Singleton::Instance().PlayerLife();
    ASSERT_TRUE(lab.StepUntil([&] { return Singleton::Instance().PlayerLife() < life; }, 3));
    EXPECT_EQ(audio.PlayingCount(hurt), 1u) << "the hit is heard in the frame it lands";
    auto* source = movement.source.get();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup->name(), "Effects");
}

}  // namespace
}  // namespace rezo::testing
