#pragma once
// PlayerFolder: a fresh configuration folder for a test: the player's settings and bindings are
// read from it (none yet) and written to it; afterwards the game is back to no folder and its
// defaults, and the folder is gone.

#include "engine/audio/group_audio_mixer.h"
#include "engine/platform/config_folder.h"
#include "engine/platform/display.h"
#include "game/dialogue/dialog_config.h"
#include "game/settings/player_config.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rezo::testing {

class PlayerFolder {
public:
    PlayerFolder() {
        char pattern[] = "/tmp/rezo-config-XXXXXX";
        folder_ = mkdtemp(pattern);
        ConfigFolder::Set(folder_);
        PlayerConfig::Reload();
    }
    ~PlayerFolder() {
        ConfigFolder::Set(std::nullopt);
        PlayerConfig::Reload();
        PlayerConfig::Get().Apply();
        DialogConfig::languageSetting.reset();
        Display::Set(DisplayMode{});
        std::filesystem::remove_all(folder_);
    }
    PlayerFolder(const PlayerFolder&) = delete;
    PlayerFolder& operator=(const PlayerFolder&) = delete;

    const std::string& folder() const { return folder_; }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

private:
    std::string folder_;
};

}  // namespace rezo::testing
