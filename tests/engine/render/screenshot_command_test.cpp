// `rezo --headless --screenshot FILE` draws offscreen and writes the last frame as a PNG.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

int RunRezoExe(const std::string& args) {
    // The GL driver's own allocations outlive it in sanitizer builds; they are not ours to report.
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= ASAN_OPTIONS=detect_leaks=0 '" +
        std::string(REZO_EXE_PATH) + "' " + args + " >/dev/null 2>&1 </dev/null";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ScreenshotCommand, HeadlessRunWritesTheLastFrameAtTheWindowSize) {
    const fs::path png = fs::temp_directory_path() / ("rezo_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(RunRezoExe("--headless --scene Showcase --frames 8 --window 320x180 --screenshot '" +
                         png.string() + "'"),
              0);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    // A drawn scene, not a cleared screen: many different colours.
    std::set<int> colours;
    for (int i = 0; i < w * h; i += 7)
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    EXPECT_GT(colours.size(), 200u);
    stbi_image_free(pixels);
    fs::remove(png);
}

TEST(ScreenshotCommand, EveryFewSecondsAPictureNamedByItsTime) {
    const fs::path dir = fs::temp_directory_path() / ("rezo_shots_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // 1.2 s at 1/10 s a frame, one picture every half second, and the last frame's.
    ASSERT_EQ(RunRezoExe("--headless --scene Showcase --dt 0.1 --seconds 1.2 --window 160x120 --screenshot '" +
                         (dir / "shot.png").string() + "' --screenshot-every 0.5"),
              0);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"shot.png", "shot-0000.5.png", "shot-0001.0.png"}));
    fs::remove_all(dir);
}

TEST(ScreenshotCommand, NeedsAFileAndAWritablePlace) {
    EXPECT_EQ(RunRezoExe("--headless --screenshot"), 2);
    EXPECT_EQ(RunRezoExe("--headless --scene Showcase --frames 2 --screenshot-every 1"), 2) << "pictures need a file name";
    EXPECT_EQ(RunRezoExe("--headless --scene Showcase --frames 2 --screenshot /tmp/x.png --screenshot-every 0"), 2);
    EXPECT_EQ(
        RunRezoExe(
            "--headless --scene Showcase --frames 2 --window 160x120 --screenshot /no/such/dir/shot.png"),
        2);
}

}  // namespace
