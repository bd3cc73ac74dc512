/*
 * Looks up sounds by name in one store shared by the whole process. The first lookup reads the
 * recipe files into it; ReadRecipes only parses and leaves the store alone. Get turns a recipe or
 * a WAV file into a clip and keeps it, so later requests for that name share the same clip.
 */
#include "engine/audio/sound_library.h"

#include "engine/content/asset_library.h"
#include "engine/content/json_reader.h"

#include <filesystem>
#include <map>

namespace rezo {
namespace {
struct Store {
    bool loaded = false;
    std::map<std::string, SoundRecipe> recipes;
    std::map<std::string, AudioClipRef> clips;
};
Store& Sounds() {
    static Store store;
    if (!store.loaded) {
        store.loaded = true;
        for (SoundRecipe& r : SoundLibrary::ReadRecipes(DataPath("audio/sounds.json")))
            store.recipes[r.name] = r;
        // The music's loops have a file of their own.
        const std::string music = DataPath("audio/music.json");
        if (std::filesystem::exists(music)) {
            for (SoundRecipe& r : SoundLibrary::ReadRecipes(music)) {
                // Both files fill one map, where a repeated name would silently replace the
                // earlier recipe.
                if (store.recipes.count(r.name))
                    throw ContentError(music, "sounds", "\"" + r.name + "\" is also a sound of sounds.json");
                store.recipes[r.name] = r;
            }
        }
    }
    return store;
}
}  // namespace

std::vector<SoundRecipe> SoundLibrary::ReadRecipes(const std::string& path) {
    JsonReader r = JsonReader::Load(path);
    return ReadRecipes(r);
}

std::vector<SoundRecipe> SoundLibrary::ReadRecipes(JsonReader& r) {
    const std::string& path = r.file();
    std::vector<SoundRecipe> out;
    for (JsonReader& s : r.Objects("sounds")) {
        SoundRecipe recipe = SoundRecipe::Read(s);
        // Names must be unique within a file, since they become map keys. The scan is linear over
        // the recipes read so far.
        for (const SoundRecipe& o : out) {
            if (o.name == recipe.name)
                throw ContentError(path, "sounds", "a second sound named \"" + recipe.name + "\"");
        }
        out.push_back(std::move(recipe));
    }
    // Comes after "sounds" has been read, so that any other top-level field is refused as unknown.
    r.Finish();
    return out;
}

namespace {
// Whether a WAV of that name is there: anything at the path counts (a folder or a device is then
// refused by name when read); a folder that cannot be looked into is a content error, not an abort.
bool WavExists(const std::string& path) {
    std::error_code ec;
    const bool there = std::filesystem::exists(path, ec);
    if (ec) throw ContentError(path, "", "cannot be read: " + ec.message());
    return there;
}
}  // namespace

// Answers without making a clip. The disk is looked at only when no recipe has the name.
bool SoundLibrary::Has(const std::string& name) {
    return Sounds().recipes.count(name) || WavExists(DataPath("audio/" + name + ".wav"));
}

// Lists the recipes in alphabetical order, the map's own; sounds that exist only as WAV files are
// not included.
std::vector<std::string> SoundLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, r] : Sounds().recipes) names.push_back(name);
    return names;
}

AudioClipRef SoundLibrary::Get(const std::string& name) {
    Store& s = Sounds();
    if (auto it = s.clips.find(name); it != s.clips.end()) return it->second;
    AudioClipRef clip;
    const std::string wav = DataPath("audio/" + name + ".wav");
    // A recipe wins over a WAV file of the same name.
    if (auto it = s.recipes.find(name); it != s.recipes.end()) {
        clip = SynthesizeOnUse(it->second);
    } else if (WavExists(wav)) {
        clip = AudioClip::LoadWav(wav);
    } else {
        throw ContentError(DataPath("audio/sounds.json"), "sounds", "no sound named \"" + name + "\"");
    }
    // Reached only on success, so a name that failed is looked up afresh next time.
    s.clips[name] = clip;
    return clip;
}

}  // namespace rezo
