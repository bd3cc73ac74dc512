#pragma once
// The settings the SETTINGS page offers as rows with a value and two arrows: each one's label,
// the text of its value, and the value one step either way (percentages by tens; choices cycle).

#include "game/settings/player_settings.h"

#include <string>

namespace rezo {

enum class Setting {
    MasterVolume, MusicVolume, EffectsVolume,
    ScreenShake, HitFlash, Vignette, CameraView,
    DisplayMode, WindowSize, FrameRateCap, Vsync, RenderScale,
    Language,
};

const char* SettingLabel(Setting setting);
// The label in Spanish.
const char* SettingLabelSpanish(Setting setting);
std::string SettingValueText(const PlayerSettings& settings, Setting setting);
// `direction` is -1 or +1. Percentages stop at 0 and 100; choices go round.
PlayerSettings SteppedSetting(PlayerSettings settings, Setting setting, int direction);

}  // namespace rezo
