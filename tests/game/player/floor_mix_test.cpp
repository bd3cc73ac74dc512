// The first floor as it is heard: the mix, pulled frame by frame as a sound device would, has
// the floor's music under everything, and a dash and a hit taken stand well above it.
#include "tests/support/floor_scene.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/music_player.h"
#include "game/player/player_movement.h"
#include "game/scenes/floor_scenes.h"

#include <cmath>
#include <memory>

namespace rezo::testing {
namespace {

// A device that only takes the mix when the test asks for it.
class PulledDevice final : public AudioDevice {
public:
    int sampleRate() const override { return AudioClip::kSampleRate; }
};

class FloorMix {
public:
    explicit FloorMix(FloorScene& floor) : floor_(floor) { AudioEngine::Get().SetDevice(std::make_unique<PulledDevice>()); }
    ~FloorMix() {
        AudioEngine::Get().StopAll();
        AudioEngine::Get().CloseDevice();
    }
    // Steps `seconds` and returns the loudest 50 ms (in dB of full scale) heard meanwhile, and
    // the quietest.
    std::pair<double, double> Listen(float seconds) {
        constexpr int kFrames = AudioClip::kSampleRate / 30;
        double loudest = -200, quietest = 0;
        std::vector<float> mix;
        for (float t = 0; t < seconds; t += TestWorld::kFrame) {
            floor_.Step();
            std::vector<float> frame(2 * kFrames, 0.0f);
            AudioEngine::Get().Mix(frame.data(), kFrames, AudioClip::kSampleRate);
            mix.insert(mix.end(), frame.begin(), frame.end());
        }
        const size_t window = 2 * AudioClip::kSampleRate / 20;
        for (size_t at = 0; at + window <= mix.size(); at += window) {
            double sum = 0;
            for (size_t i = at; i < at + window; ++i) sum += double(mix[i]) * mix[i];
            const double db = 10 * std::log10(std::max(sum / double(window), 1e-20));
            loudest = std::max(loudest, db);
            quietest = std::min(quietest, db);
        }
        return {loudest, quietest};
    }

private:
    FloorScene& floor_;
};

TEST(FloorMix, TheMusicPlaysUnderADashAndAHitThatStandAboveIt) {
    FloorScene floor(kRezoFloorSceneName, 5);
    ASSERT_TRUE(floor.Build());
    FloorMix mix(floor);
    ASSERT_TRUE(MusicPlayer::Get().current());
    mix.Listen(2);  // the music fades in
    const auto [musicLoudest, musicQuietest] = mix.Listen(3);
    EXPECT_GT(musicQuietest, -45) << "the music plays all along: no silence";
    EXPECT_LT(musicLoudest, -12) << "the music stays under the play";

    auto& player = *GameObject::Find("Player")->GetComponent<PlayerMovement>();
    player.Dash();
    const double dash = mix.Listen(0.3f).first;
    EXPECT_GT(dash, musicLoudest + 6) << "the dash is heard over the music";
    mix.Listen(1);
    player.Hurt(10);
    const double hit = mix.Listen(0.3f).first;
    EXPECT_GT(hit, musicLoudest + 6) << "a hit taken is heard over the music";
}

}  // namespace
}  // namespace rezo::testing
