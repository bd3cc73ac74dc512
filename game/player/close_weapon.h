#pragma once
// CloseWeapon: a melee weapon of the player (a data asset of data/melee/): the blow's damage and
// push, the hit box's offset and half sizes, and the weapon's model on the character.

#include "engine/content/asset_library.h"
#include "engine/content/json_reader.h"
#include "engine/math/types.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <string>

namespace rezo {

// A designer-authored melee weapon; loaded content that lives for the whole process.
struct CloseWeapon {
    std::string weponName;     // display name
    std::string description;
    float damage = 0;          // life taken from each enemy a blow finds
    float knockback = 0;       // strength of the push each enemy struck gets
    float StartTimeBtwAtack = 0;  // pause between attacks; kept for designers, the attack is 1.1 s
    Vec3 posCollision{0, 0, 0};   // the hit box's centre from the player (its template places it)
    Vec3 atackRange{0, 0, 0};     // the hit box's half sizes along its own axes
    MeshRef mesh;                 // the model; its +y runs from the grip to the tip
    MaterialRef material;
    std::string name;  // the content file it was read from
};

// Reads a melee weapon file (see data/melee/README.md).
CloseWeapon ReadCloseWeapon(JsonReader& reader, const std::string& name);

// The melee weapons of data/melee/, loaded once on first use.
const AssetLibrary<CloseWeapon>& CloseWeaponLibrary();

}  // namespace rezo
