#pragma once
// ConfigFolder: where the player's own files live (the settings and the bindings). The
// executable picks it: --config DIR when given; otherwise, in a window, $XDG_CONFIG_HOME/rezo
// (~/.config/rezo when that is unset); a headless run without --config has none, so scripted
// runs and tests never read or write the player's files.

#include <optional>
#include <string>

namespace rezo {

class ConfigFolder {
public:
    // The folder in use; none: nothing is read or kept between launches.
    static const std::optional<std::string>& Path();
    static void Set(std::optional<std::string> folder);
    // The player's folder by the environment ($XDG_CONFIG_HOME/rezo, else $HOME/.config/rezo);
    // none when neither variable is set to an absolute path.
    static std::optional<std::string> UserFolder();
    // `name` inside the folder in use; none without one.
    static std::optional<std::string> File(const std::string& name);
};

}  // namespace rezo
