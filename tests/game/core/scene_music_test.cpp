// Each scene of the run starts its own music, and a scene change crossfades from the last
// scene's: the menu's into the first floor's.
#include "tests/support/floor_scene.h"

#include "engine/audio/music_player.h"
#include "engine/audio/sound_library.h"
#include "game/core/scene_music.h"
#include "game/scenes/floor_scenes.h"
#include "game/scenes/menu_scene.h"

namespace rezo::testing {
namespace {

TEST(SceneMusic, TheMenusMusicCrossfadesIntoTheFloorsAsTheRunStarts) {
    FloorScene run(kMenuSceneName, 2);
    run.Step();
    run.Step();
    const AudioClipRef menu = SoundLibrary::Get(SceneMusic::MusicOf(kMenuSceneName));
    const AudioClipRef floor = SoundLibrary::Get(SceneMusic::MusicOf(kRezoFloorSceneName));
    // If both scenes named the same clip, the later checks on the current track would pass without
    // any change of music.
    ASSERT_NE(menu, floor);
    MusicPlayer& music = MusicPlayer::Get();
    EXPECT_EQ(music.current(), menu);
    run.world().StepSeconds(2);
    // Comparing the whole list checks two things at once: one voice is left, and it plays at
    // exactly the player's volume. The two voices counted after the load therefore come from the
    // scene change.
    EXPECT_EQ(music.Levels(), std::vector<float>{music.volume});

    run.world().runtime().scenes().LoadScene(kRezoFloorSceneName);
    run.Step();
    run.Step();
    EXPECT_EQ(run.world().scene().name(), kRezoFloorSceneName);
    EXPECT_EQ(music.current(), floor);
    ASSERT_EQ(music.voiceCount(), 2u) << "the menu's music fades under the floor's";
    // The extra tenth of a second carries the steps past the end of the fade, so the old voice is
    // not counted in its last frame.
    run.world().StepSeconds(MusicPlayer::kCrossfadeSeconds + 0.1f);
    EXPECT_EQ(music.voiceCount(), 1u);
    // The voice count alone does not tell which clip survived, so the engine is asked about each.
    EXPECT_EQ(AudioEngine::Get().PlayingCount(menu), 0u);
    EXPECT_EQ(AudioEngine::Get().PlayingCount(floor), 1u);
}

TEST(SceneMusic, EveryFloorAndMenuHasMusicOfItsOwn) {
    // A set drops duplicates: two scenes sharing a track would leave six entries, not seven. A
    // scene added to the list below must raise the expected count too.
    std::set<std::string> tracks;
    for (const char* scene : {kMenuSceneName, kTutorialSceneName, kRezoFloorSceneName, kRezo2FloorSceneName,
                              kRezo3FloorSceneName, "SamuraiFloor", "BetaEndScene"}) {
        const std::string music = SceneMusic::MusicOf(scene);
        ASSERT_FALSE(music.empty()) << scene;
        EXPECT_TRUE(SoundLibrary::Has(music)) << music;
        tracks.insert(music);
    }
    EXPECT_EQ(tracks.size(), 7u) << "no two of them share a track";
}

}  // namespace
}  // namespace rezo::testing
