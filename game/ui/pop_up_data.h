#pragma once
// PopUpData: the content of one pop-up window (a data asset of data/popups/): its pictures, by
// the names of the game's drawn pictures, and its lines in the tag language, in both languages
// ("infoDisplayEngl", "infoDisplayEsp").

#include "engine/content/json_reader.h"
#include "engine/render/sprite.h"

#include <string>
#include <vector>

namespace rezo {

struct PopUpData {
    std::vector<SpriteRef> imageInfo;
    std::vector<std::string> infoDisplay;
    std::string name;
    std::string file;
};

PopUpData ReadPopUpData(JsonReader& reader, const std::string& name, const std::string& languageExt);

// The pop-up of data/popups/<name>.json in a language ("Engl" or "Esp"), loaded on first use;
// null when there is no such file.
const PopUpData* FindPopUpData(const std::string& name, const std::string& languageExt);
// As FindPopUpData, in the current language; a missing file is a content error.
const PopUpData& RequirePopUpData(const std::string& name);

}  // namespace rezo
