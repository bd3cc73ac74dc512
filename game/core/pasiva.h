#pragma once
// Pasiva: a passive data asset, an elemental effect with its chance that a passive slot gives to
// the player's bullets, and the icon tint and text the HUD shows for it.

#include "engine/content/asset_library.h"
#include "engine/content/json_reader.h"
#include "engine/math/types.h"

#include <string>

namespace rezo {

// A designer-authored passive; loaded content that lives for the whole process.
struct Pasiva {
    // The bullets' passive numbering: 1 poison, 2 life absorption, 3 freeze, 4 fire, 5 electric;
    // any other number gives nothing.
    int numEffect = 0;
    float porcentage = 0;     // chance in percent, 0..100
    Color color;              // tint of the HUD icon
    std::string description;  // shown in the HUD when the icon is selected
    std::string name;         // the content file it was read from
};

// Reads a passive file of data/passives/ (see data/passives/README.md).
Pasiva ReadPasiva(JsonReader& reader, const std::string& name);
// Every passive of data/passives/, loaded on first use.
const AssetLibrary<Pasiva>& PasivaLibrary();

// The passive of an empty slot ("Empty"), handed out by the new-run reset.
const Pasiva& EmptyPasiva();

// Whether a slot holding `pasiva` holds a passive that does something (not none, not "Empty").
bool HoldsPasiva(const Pasiva* pasiva);

}  // namespace rezo
