#pragma once
// GameSettings: the settings of the run around the floors, read from data/game/settings.json:
// the feedback form's address and the loading screen's hints.

#include "engine/content/json_reader.h"

#include <string>
#include <vector>

namespace rezo {

struct GameSettings {
    std::string feedbackUrl;
    std::vector<std::string> loadingHints;
};

GameSettings ReadGameSettings(JsonReader& reader);
// The settings of data/game/settings.json, read once; a bad file throws a ContentError.
const GameSettings& Settings();

}  // namespace rezo
