#pragma once
// PlayerSettings: what the player chose on the SETTINGS page, kept between launches in
// settings.json of the player's configuration folder: the volumes, comfort (screen shake, hit
// flashes, the red vignette, the camera view a floor starts in), the display, the language and
// the pad's aim assist. The file is plain, readable JSON with a version number; reading it is
// strict, so a damaged file is noticed rather than half taken.

#include <string>
#include <utility>
#include <vector>

namespace rezo {

// The three views of the camera rig, in its order.
enum class CameraView { Standard = 0, High = 1, Low = 2 };

struct PlayerSettings {
    // The file's version; a file of a later one is not read.
    static constexpr int kVersion = 1;

    // --- sound, 0..100 % ---
    int masterVolume = 100;
    int musicVolume = 100;
    int effectsVolume = 100;
    // --- comfort, 0..100 % of the game's own strength ---
    int screenShake = 100;  // 0: the camera never shakes
    int hitFlash = 100;     // the flash of an enemy that is hit
    int vignette = 100;     // the red border of the player's hits
    CameraView cameraView = CameraView::Standard;
    // --- display ---
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    int frameRateCap = 30;  // pictures a second a window draws at most: 30, 60, or 0: none
    bool vsync = false;
    // The 3-D scene's share of the window's width and height, 50..100 % (the interface is drawn
    // at full size over it).
    static constexpr int kMinRenderScale = 50;
    int renderScale = 100;
    // --- language: true for Spanish ---
    bool spanish = false;
    // --- controls ---
    bool aimAssist = true;

    bool operator==(const PlayerSettings&) const = default;

    // The file's text.
    std::string ToJson() const;
    // Reads a file's text; throws ContentError naming the file, the field and the problem
    // (a later version is one too).
    static PlayerSettings Parse(const std::string& text, const std::string& fileName);
};

// The window sizes offered, and the frame-rate caps.
const std::vector<std::pair<int, int>>& WindowSizes();
const std::vector<int>& FrameRateCaps();
const char* CameraViewName(CameraView view);

}  // namespace rezo
