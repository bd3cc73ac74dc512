#include "game/ui/pop_up_data.h"

#include "engine/content/asset_library.h"
#include "game/dialogue/dialog_config.h"
#include "game/ui/pop_up_pictures.h"

#include <filesystem>
#include <map>
#include <memory>

namespace rezo {

PopUpData ReadPopUpData(JsonReader& reader, const std::string& name, const std::string& languageExt) {
    PopUpData data;
    data.name = name;
    data.file = reader.file();
    for (const std::string& picture : reader.Strings("imageInfo")) {
        SpriteRef sprite = PopUpPicture(picture);
        if (!sprite) reader.Fail("imageInfo", "names \"" + picture + "\", which is not one of the game's pictures");
        data.imageInfo.push_back(std::move(sprite));
    }
    if (data.imageInfo.empty()) reader.Fail("imageInfo", "needs at least one picture");
    for (const std::string ext : {"Engl", "Esp"}) {
        std::vector<std::string> lines = reader.Strings("infoDisplay" + ext);
        if (lines.empty()) reader.Fail("infoDisplay" + ext, "needs at least one line");
        if (ext == languageExt) data.infoDisplay = std::move(lines);
    }
    reader.Finish();
    return data;
}

const PopUpData* FindPopUpData(const std::string& name, const std::string& languageExt) {
    static std::map<std::string, std::unique_ptr<PopUpData>> loaded;
    const std::string key = name + "|" + languageExt;
    if (auto it = loaded.find(key); it != loaded.end()) return it->second.get();
    const std::string path = DataPath("popups/" + name + ".json");
    if (!std::filesystem::exists(path)) return nullptr;
    JsonReader reader = JsonReader::Load(path);
    auto data = std::make_unique<PopUpData>(ReadPopUpData(reader, name, languageExt));
    const PopUpData* out = data.get();
    loaded.emplace(key, std::move(data));
    return out;
}

const PopUpData& RequirePopUpData(const std::string& name) {
    const PopUpData* data = FindPopUpData(name, DialogConfig::CurrentExt());
    if (!data) throw ContentError(DataPath("popups/" + name + ".json"), "", "no such pop-up");
    return *data;
}

}  // namespace rezo
