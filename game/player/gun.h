#pragma once
// Gun: a gun of the player (a data asset of data/guns/): fire rate, magazine, reload and charge
// times, the reload sound, the model on the character and the HUD icon.

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_library.h"
#include "engine/content/json_reader.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

#include <string>

namespace rezo {

// A designer-authored gun; loaded content that lives for the whole process.
struct Gun {
    SpriteRef weaponSprite;   // the HUD icon
    std::string gunName;      // display name; no behaviour reads it
    std::string description;  // the pause screen's weapon panel
    float fireRate = 0;       // seconds between shots
    int tamañoCartucho = 0;   // magazine size
    float tiempoRecarga = 0;  // reload seconds
    float tiempoCargaTiro = 0;  // charge seconds before each shot; 0 for no charge
    AudioClipRef rechargeSound;  // may be empty
    float volume = 1;
    MeshRef mesh;
    MaterialRef material;
    std::string name;  // the content file it was read from
};

// Reads a gun file (see data/guns/README.md).
Gun ReadGun(JsonReader& reader, const std::string& name);

// The guns of data/guns/, loaded once on first use.
const AssetLibrary<Gun>& GunLibrary();

}  // namespace rezo
