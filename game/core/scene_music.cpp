/*
 * Scene names are looked up in a table parsed from JSON on first use, while playback hands the
 * component's own clip to the shared MusicPlayer and never consults the table.
 */
#include "game/core/scene_music.h"

#include "engine/audio/music_player.h"
#include "engine/audio/sound_library.h"
#include "engine/content/asset_library.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/core/game_object.h"

#include <map>

namespace rezo {

namespace {
const std::map<std::string, std::string>& Table() {
    // Built once, on the first call. If the lambda throws, the static stays uninitialised and the
    // next call reads the file again.
    static const std::map<std::string, std::string> table = [] {
        const std::string path = DataPath("audio/scene_music.json");
        std::map<std::string, std::string> out;
        JsonReader r = JsonReader::Load(path);
        for (JsonReader& e : r.Objects("scenes")) {
            const std::string scene = e.String("scene");
            const std::string music = e.String("music");
            e.Finish();
            if (!SoundLibrary::Has(music)) throw ContentError(path, "scenes.music", "no sound named \"" + music + "\"");
            // emplace keeps the first entry and reports false for a repeated scene, so a duplicate
            // raises an error instead of being dropped silently.
            if (!out.emplace(scene, music).second)
                throw ContentError(path, "scenes.scene", "\"" + scene + "\" is named twice");
        }
        r.Finish();
        return out;
    }();
    return table;
}
}  // namespace

std::string SceneMusic::MusicOf(const std::string& scene) {
    const auto& table = Table();
    auto it = table.find(scene);
    return it == table.end() ? std::string() : it->second;
}

std::vector<std::string> SceneMusic::ScenesWithMusic() {
    std::vector<std::string> out;
    // The map is ordered by key, so names come out sorted, not in file order.
    for (const auto& [scene, music] : Table()) out.push_back(scene);
    return out;
}

void SceneMusic::Start() { MusicPlayer::Get().Play(clip); }

void SceneMusic::Resume() {
    if (SceneMusic* music = FindObjectOfType<SceneMusic>()) MusicPlayer::Get().Play(music->clip);
}

}  // namespace rezo
