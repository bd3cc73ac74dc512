#pragma once
// SoundLibrary: the game's sounds by name, synthesised on first use from the recipes of
// data/audio/sounds.json and data/audio/music.json (or read from data/audio/<name>.wav when such a file exists).

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"

#include <string>
#include <vector>

namespace rezo {

class SoundLibrary {
public:
    // The clip of that name; a missing name is a ContentError naming the recipe file.
    static AudioClipRef Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Reads a recipe file (a bad one throws ContentError).
    static std::vector<SoundRecipe> ReadRecipes(const std::string& path);
    static std::vector<SoundRecipe> ReadRecipes(JsonReader& reader);
};

}  // namespace rezo
