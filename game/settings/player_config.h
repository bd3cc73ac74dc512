#pragma once
// PlayerConfig: the player's settings and control bindings for this launch. Read once from the
// configuration folder (settings.json, and bindings.json over the shipped bindings), applied to
// the engine (volumes, display, language, the controls), and written back whenever the
// SETTINGS page changes them. Without a folder (a headless run without --config) it keeps the
// defaults and writes nothing. A bad, unreadable or later-version file gives one warning line
// and the defaults, and is moved aside as FILE.bad, so the next write does not lose it.

#include "engine/input/control_bindings.h"
#include "game/settings/player_settings.h"

#include <optional>
#include <string>

namespace rezo {

class PlayerConfig {
public:
    static constexpr const char* kSettingsFile = "settings.json";
    static constexpr const char* kBindingsFile = "bindings.json";

    // Read from the folder on first use.
    static PlayerConfig& Get();
    // Reads the files again (a new launch, for tests).
    static void Reload();

    const PlayerSettings& settings() const { return settings_; }
    // The shipped bindings with the player's over them.
    const ControlBindings& bindings() const { return bindings_; }

    // Takes new settings: applied at once and written; false (and a warning) when the file
    // could not be written, the settings holding for this launch all the same.
    bool Change(const PlayerSettings& settings);
    bool ChangeBindings(const ControlBindings& bindings);

    // Gives the engine what the settings say: the volume levels, the display, the language and
    // the current runtime's control bindings.
    void Apply() const;

    // The factor (0..1) of a percentage setting.
    static float Scale(int percent) { return static_cast<float>(percent) / 100.0f; }

private:
    PlayerConfig();
    void ApplyBindings() const;

    PlayerSettings settings_;
    ControlBindings bindings_;
};

}  // namespace rezo
