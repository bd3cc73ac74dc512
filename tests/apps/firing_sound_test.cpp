// Firing is heard: a window run (offscreen) mixing into SDL's disk audio driver in real time
// records far more sound while the player fires than the same stretch of an idle run.
#include "tests/support/rezo_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using rezo::testing::ProcessTempDir;
using rezo::testing::RunRezo;
using rezo::testing::WriteTempFile;

// The mix is 16-bit stereo at 44100 Hz (the game's audio device).
constexpr double kBytesPerSecond = 44100.0 * 2 * 2;

// Root mean square of the samples between `from` and `to` seconds of the recorded mix.
double Energy(const std::string& path, double from, double to) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto first = static_cast<size_t>(from * kBytesPerSecond) & ~size_t{1};
    const auto last = std::min(bytes.size(), static_cast<size_t>(to * kBytesPerSecond) & ~size_t{1});
    double sum = 0;
    size_t n = 0;
    for (size_t i = first; i + 1 < last; i += 2, ++n) {
        int16_t sample;
        std::memcpy(&sample, bytes.data() + i, 2);
        sum += static_cast<double>(sample) * sample;
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

std::string Record(const std::string& name, const std::string& script) {
    const std::string mix = (ProcessTempDir() / (name + ".raw")).string();
    std::string args = "--scene Arena --seed 1 --seconds 6";
    if (!script.empty()) args += " --script " + WriteTempFile(name + ".json", script).string();
    // A window run loads the GL driver, whose own allocations outlive the run: the leak checker
    // stays out of it.
    const auto r = RunRezo(args, "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + mix);
    EXPECT_EQ(r.status, 0) << r.err;
    return mix;
}

TEST(FiringSound, FiringIsHeardOverIdle) {
    // The first seconds hold the first reload and the arena's life orb reaching the player in
    // both runs; the player fires from 2.5 s to 4.5 s.
    const std::string firing = Record("firing", R"([{"at": 2.5, "aim": [0, 1]}, {"at": 4.5, "aim": [0, 0]}])");
    const std::string idle = Record("idle", "");
    const double fired = Energy(firing, 2.6, 5.0);
    const double quiet = Energy(idle, 2.6, 5.0);
    EXPECT_GT(fired, 200) << "the shots, their impacts and the reload";
    EXPECT_GT(fired, 4 * quiet + 1) << "idle " << quiet;
}

}  // namespace
