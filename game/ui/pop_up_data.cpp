/*
 * Reads a pop-up's JSON into PopUpData, checking it on the way, and serves the results by name and
 * language. ReadPopUpData is handed to a LanguageAssets store; FindPopUpData and RequirePopUpData
 * both go through that store, the second with the current language.
 */
#include "game/ui/pop_up_data.h"

#include "game/dialogue/dialog_config.h"
#include "game/dialogue/dialogue_tag.h"
#include "game/dialogue/npc_data.h"
#include "game/dialogue/language_assets.h"
#include "game/ui/pop_up_pictures.h"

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
    // Both languages are read and checked on each load, but only the one equal to languageExt is
    // kept: with "Esp", the English lines are still tested and then dropped.
    for (const std::string ext : {"Engl", "Esp"}) {
        std::vector<std::string> lines = reader.Strings("infoDisplay" + ext);
        if (lines.empty()) reader.Fail("infoDisplay" + ext, "needs at least one line");
        CutLongLines(lines, reader.file(), "infoDisplay" + ext);
        RefuseEndlessJumps(lines, reader, "infoDisplay" + ext);
        // A pop-up's text that opened a pop-up would open itself again and again.
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::vector<std::string> pieces = SplitTagPieces(lines[i]);
            // Pieces alternate between plain text and tag content, so the tags sit at odd indexes.
            for (size_t p = 1; p < pieces.size(); p += 2) {
                if (ParseDialogueTag(pieces[p]).kind == DialogueTag::Kind::PopUp) {
                    reader.Fail("infoDisplay" + ext + "[" + std::to_string(i) + "]",
                                "a pop-up's text cannot open a pop-up (\"<popUp>\")");
                }
            }
        }
        // Moved only after the checks, which still need the lines.
        if (ext == languageExt) data.infoDisplay = std::move(lines);
    }
    reader.Finish();
    return data;
}

namespace {

LanguageAssets<PopUpData>& PopUps() {
    // Built on the first call and then shared, so both lookups use one store.
    static LanguageAssets<PopUpData> assets("popups", ReadPopUpData);
    return assets;
}

}  // namespace

const PopUpData* FindPopUpData(const std::string& name, const std::string& languageExt) {
    return PopUps().Find(name, languageExt);
}

const PopUpData& RequirePopUpData(const std::string& name) {
    return PopUps().Require(name, DialogConfig::CurrentExt(), "pop-up");
}

}  // namespace rezo
