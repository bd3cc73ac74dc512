#pragma once
// The looks that gun and bullet files describe in place: a mesh made of a few primitive parts,
// a material (a shader and a colour) and an icon sprite made of shapes. The game ships no model
// or image files, so its assets are drawn from these descriptions (see data/guns/README.md).

#include "engine/content/json_reader.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

#include <string>

namespace rezo {

// An array of parts: {"shape", "size", "at", "rotation", "color"}; shapes of unit size (box 1,
// sphere diameter 1, capsule 0.5 wide and 1 tall, cylinder and cone 1 wide and 1 tall, torus 1
// across) scaled by "size".
MeshRef ReadMeshParts(JsonReader& reader, const std::string& field, const std::string& meshName);

// {"shader": "Rezo/Lit", "color": ...}; the shader is optional (Rezo/Lit).
MaterialRef ReadMaterial(JsonReader& reader, const std::string& field, const std::string& materialName);
// As ReadMaterial; a missing field gives null.
MaterialRef ReadOptionalMaterial(JsonReader& reader, const std::string& field, const std::string& materialName);

// {"size": [w, h], "shapes": [{"kind", "center", "size", "radius", "a", "b", "c", "color"}]}.
SpriteRef ReadSprite(JsonReader& reader, const std::string& field, const std::string& spriteName);

}  // namespace rezo
