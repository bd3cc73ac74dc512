#include "game/settings/player_config.h"

#include "engine/audio/group_audio_mixer.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/control_system.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/config_folder.h"
#include "engine/platform/display.h"
#include "engine/render/render_scale.h"
#include "game/dialogue/dialog_config.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace rezo {
namespace {

std::unique_ptr<PlayerConfig>& Instance() {
    static std::unique_ptr<PlayerConfig> config;
    return config;
}

enum class ReadResult { Missing, Read, Failed };

// The file's whole text; Missing when there is no file; Failed (with `problem`) when there is
// one that cannot be read.
ReadResult ReadText(const std::string& path, std::string& text, std::string& problem) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        problem = std::strerror(errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = "is not a file";
        return ReadResult::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    if (!in || !(buffer << in.rdbuf())) {
        // An empty file reads nothing into the buffer: that is the parser's to call bad.
        if (in && st.st_size == 0) return ReadResult::Read;
        problem = "cannot be read";
        return ReadResult::Failed;
    }
    text = buffer.str();
    return ReadResult::Read;
}

// A player's file that cannot be used: one warning, and the file moved aside so the next write
// keeps it.
void SetAside(const std::string& path, const std::string& problem) {
    const std::string kept = path + ".bad";
    std::string where = "; it is kept as " + kept;
    if (std::rename(path.c_str(), kept.c_str()) != 0) where = "; it could not be moved aside (" + std::string(std::strerror(errno)) + ")";
    Log::Warning("settings: " + OneLine(problem) + "; using the defaults" + where);
}

// Reads the player's file `name` with `parse`; the defaults (nothing) when it is missing or bad.
template <class T, class Parse>
std::optional<T> ReadPlayerFile(const std::string& name, Parse parse) {
    const std::optional<std::string> path = ConfigFolder::File(name);
    if (!path) return std::nullopt;
    std::string text, problem;
    switch (ReadText(*path, text, problem)) {
        case ReadResult::Missing: return std::nullopt;
        case ReadResult::Failed: SetAside(*path, *path + ": " + problem); return std::nullopt;
        case ReadResult::Read: break;
    }
    try {
        return parse(text, *path);
    } catch (const ContentError& e) {
        SetAside(*path, e.what());
        return std::nullopt;
    }
}

bool WritePlayerFile(const std::string& name, const std::string& text) {
    const std::optional<std::string> path = ConfigFolder::File(name);
    if (!path) return true;
    std::string error;
    if (WriteFileAtomically(*path, text, error)) return true;
    Log::Warning("settings: " + error + "; the change holds until the game is closed");
    return false;
}

}  // namespace

PlayerConfig& PlayerConfig::Get() {
    if (!Instance()) Instance().reset(new PlayerConfig());
    return *Instance();
}

void PlayerConfig::Reload() { Instance().reset(new PlayerConfig()); }

PlayerConfig::PlayerConfig() : bindings_(ControlBindings::Default()) {
    if (auto s = ReadPlayerFile<PlayerSettings>(kSettingsFile, PlayerSettings::Parse)) settings_ = *s;
    if (auto b = ReadPlayerFile<ControlBindings>(kBindingsFile, ControlBindings::Parse)) {
        bindings_ = ControlBindings::Default().OverlaidWith(*b);
    }
}

bool PlayerConfig::Change(const PlayerSettings& settings) {
    settings_ = settings;
    Apply();
    return WritePlayerFile(kSettingsFile, settings_.ToJson());
}

bool PlayerConfig::ChangeBindings(const ControlBindings& bindings) {
    bindings_ = bindings;
    ApplyBindings();
    return WritePlayerFile(kBindingsFile, bindings_.ToJson());
}

void PlayerConfig::Apply() const {
    // The menus' clicks and the camera's sounds count as effects.
    GroupAudioMixer::SetVolume("Master", Scale(settings_.masterVolume));
    GroupAudioMixer::SetVolume("Music", Scale(settings_.musicVolume));
    GroupAudioMixer::SetVolume("Effects", Scale(settings_.effectsVolume));
    GroupAudioMixer::SetVolume("Interface", Scale(settings_.effectsVolume));
    DisplayMode mode = Display::mode();
    mode.fullscreen = settings_.fullscreen;
    mode.width = settings_.windowWidth;
    mode.height = settings_.windowHeight;
    mode.vsync = settings_.vsync;
    Display::Set(mode);
    Time::SetFrameRateCap(settings_.frameRateCap);
    RenderScale::Set(static_cast<float>(settings_.renderScale) / 100.0f);
    // English is every scene's own choice too: the setting is only made once there is one.
    const Language language = settings_.spanish ? Language::español : Language::english;
    if ((settings_.spanish || DialogConfig::languageSetting) && DialogConfig::languageSetting != language) {
        DialogConfig::SetLanguageSetting(language);
    }
    ApplyBindings();
}

void PlayerConfig::ApplyBindings() const {
    if (!Runtime::Exists()) return;
    if (ControlSystem* controls = ControlSystem::Find()) controls->SetBindings(bindings_);
}

}  // namespace rezo
