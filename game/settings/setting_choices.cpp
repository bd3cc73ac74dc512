/*
 * Turns a row of the settings page into its text and into its next value. Percent gives the volume
 * and comfort rows one shared path through both SettingValueText and SteppedSetting; the other
 * rows are handled one by one in the switches that follow it. Stepping changes a copy and returns
 * it, so nothing here applies or saves a setting. Window sizes and frame-rate caps are found in
 * their lists by value, since the settings hold the values themselves and no index.
 */
#include "game/settings/setting_choices.h"

#include <algorithm>

namespace rezo {
namespace {

// The field behind a row that runs from 0 to 100, or null for another row, which sends the callers
// on to their own switch. RenderScale is left out because its floor is higher. The pointer aims
// into `s` and is good only as long as `s` lives.
int* Percent(PlayerSettings& s, Setting setting) {
    switch (setting) {
        case Setting::MasterVolume: return &s.masterVolume;
        case Setting::MusicVolume: return &s.musicVolume;
        case Setting::EffectsVolume: return &s.effectsVolume;
        case Setting::ScreenShake: return &s.screenShake;
        case Setting::HitFlash: return &s.hitFlash;
        case Setting::Vignette: return &s.vignette;
        default: return nullptr;
    }
}

// The next of `count` choices from `index`, going round.
int Around(int index, int count, int direction) { return ((index + direction) % count + count) % count; }

int WindowSizeIndex(const PlayerSettings& s) {
    const auto& sizes = WindowSizes();
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].first == s.windowWidth && sizes[i].second == s.windowHeight) return static_cast<int>(i);
    }
    return -1;  // a size of the player's own (from the file or --window)
}

int CapIndex(const PlayerSettings& s) {
    const auto& caps = FrameRateCaps();
    for (size_t i = 0; i < caps.size(); ++i) {
        if (caps[i] == s.frameRateCap) return static_cast<int>(i);
    }
    // A cap that is not in the list counts as the first entry, so a step forward from it lands on
    // the second.
    return 0;
}

}  // namespace

// There is no default case, so a compiler that checks enum switches can point out a new row
// without a label. The empty text is only for a value outside the enum.
const char* SettingLabel(Setting setting) {
    switch (setting) {
        case Setting::MasterVolume: return "MASTER VOLUME";
        case Setting::MusicVolume: return "MUSIC VOLUME";
        case Setting::EffectsVolume: return "EFFECTS VOLUME";
        case Setting::ScreenShake: return "SCREEN SHAKE";
        case Setting::HitFlash: return "HIT FLASH";
        case Setting::Vignette: return "RED VIGNETTE";
        case Setting::CameraView: return "CAMERA VIEW";
        case Setting::DisplayMode: return "DISPLAY";
        case Setting::WindowSize: return "WINDOW SIZE";
        case Setting::FrameRateCap: return "FRAME RATE CAP";
        case Setting::Vsync: return "VSYNC";
        case Setting::RenderScale: return "RENDER SCALE";
        case Setting::Language: return "LANGUAGE";
    }
    return "";
}

const char* SettingLabelSpanish(Setting setting) {
    switch (setting) {
        case Setting::MasterVolume: return "VOLUMEN GENERAL";
        case Setting::MusicVolume: return "VOLUMEN DE LA MÚSICA";
        case Setting::EffectsVolume: return "VOLUMEN DE EFECTOS";
        case Setting::ScreenShake: return "TEMBLOR DE CÁMARA";
        case Setting::HitFlash: return "DESTELLO DE GOLPE";
        case Setting::Vignette: return "VIÑETA ROJA";
        case Setting::CameraView: return "VISTA DE CÁMARA";
        case Setting::DisplayMode: return "PANTALLA";
        case Setting::WindowSize: return "TAMAÑO DE VENTANA";
        case Setting::FrameRateCap: return "LÍMITE DE FPS";
        case Setting::Vsync: return "VSYNC";
        case Setting::RenderScale: return "ESCALA DE RENDER";
        case Setting::Language: return "IDIOMA";
    }
    return "";
}

std::string SettingValueText(const PlayerSettings& s, Setting setting) {
    // Percent wants settings it may write to and `s` is const, so it gets a copy, which is only
    // read.
    PlayerSettings copy = s;
    if (int* percent = Percent(copy, setting)) return std::to_string(*percent) + " %";
    switch (setting) {
        case Setting::CameraView: return CameraViewName(s.cameraView);
        case Setting::DisplayMode: return s.fullscreen ? "Fullscreen" : "Window";
        case Setting::WindowSize: return std::to_string(s.windowWidth) + " x " + std::to_string(s.windowHeight);
        case Setting::FrameRateCap: return s.frameRateCap > 0 ? std::to_string(s.frameRateCap) + " fps" : "None";
        case Setting::Vsync: return s.vsync ? "On" : "Off";
        case Setting::RenderScale: return std::to_string(s.renderScale) + " %";
        case Setting::Language: return s.spanish ? "Español" : "English";
        default: return "";
    }
}

PlayerSettings SteppedSetting(PlayerSettings s, Setting setting, int direction) {
    // The division comes after the step and drops the odd units: 75 stepped up gives 85 / 10 * 10
    // = 80. The clamp then keeps 100 from passing 100.
    if (int* percent = Percent(s, setting)) {
        *percent = std::clamp((*percent + 10 * direction) / 10 * 10, 0, 100);
        return s;
    }
    switch (setting) {
        case Setting::CameraView:
            // Back from Standard (0) gives (-1 % 3 + 3) % 3 = 2, Low. The 3 is the number of
            // camera views and must change with the enum.
            s.cameraView = static_cast<CameraView>(Around(static_cast<int>(s.cameraView), 3, direction));
            break;
        case Setting::DisplayMode: s.fullscreen = !s.fullscreen; break;
        case Setting::WindowSize: {
            const auto& sizes = WindowSizes();
            const int count = static_cast<int>(sizes.size());
            const int at = WindowSizeIndex(s);
            // A size outside the list enters it at the near end: the first going forward, the last
            // going back. Around alone would turn -1 with a step back into count - 2 and skip the
            // last size.
            const int next = at < 0 ? (direction > 0 ? 0 : count - 1) : Around(at, count, direction);
            s.windowWidth = sizes[static_cast<size_t>(next)].first;
            s.windowHeight = sizes[static_cast<size_t>(next)].second;
            break;
        }
        case Setting::FrameRateCap: {
            const auto& caps = FrameRateCaps();
            s.frameRateCap = caps[static_cast<size_t>(Around(CapIndex(s), static_cast<int>(caps.size()), direction))];
            break;
        }
        case Setting::Vsync: s.vsync = !s.vsync; break;
        // At 50 a step down makes 40, which the clamp lifts back to 50.
        case Setting::RenderScale:
            s.renderScale = std::clamp((s.renderScale + 10 * direction) / 10 * 10, PlayerSettings::kMinRenderScale, 100);
            break;
        case Setting::Language: s.spanish = !s.spanish; break;
        default: break;
    }
    return s;
}

}  // namespace rezo
