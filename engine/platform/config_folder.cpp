/*
 * Keeps one process-wide optional folder that Set replaces and Path and File read, while
 * UserFolder only works out a candidate from the environment and leaves the stored one alone.
 */
#include "engine/platform/config_folder.h"

#include <cstdlib>

namespace rezo {
namespace {

std::optional<std::string>& Current() {
    static std::optional<std::string> folder;
    return folder;
}

std::optional<std::string> AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;
    return std::string(value);
}

}  // namespace

const std::optional<std::string>& ConfigFolder::Path() { return Current(); }

void ConfigFolder::Set(std::optional<std::string> folder) { Current() = std::move(folder); }

std::optional<std::string> ConfigFolder::UserFolder() {
    // The base directory rules: a relative XDG_CONFIG_HOME is to be ignored.
    std::optional<std::string> folder = AbsoluteVariable("XDG_CONFIG_HOME");
    const char* below = "/rezo";
    if (!folder) {
        folder = AbsoluteVariable("HOME");
        below = "/.config/rezo";
    }
    if (folder) folder->append(below);
    return folder;
}

std::optional<std::string> ConfigFolder::File(const std::string& name) {
    if (!Current()) return std::nullopt;
    // A folder that is set but empty means the current directory, so "a.txt" gives "./a.txt"; it
    // also keeps back() below from being called on an empty string.
    std::string path = Current()->empty() ? std::string(".") : *Current();
    if (path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

}  // namespace rezo
