#pragma once
// Solid blocks for hand-built scenes: a lit box that is drawn and collided, on a named layer
// (floors, walls, cover, crates).

#include "engine/core/scene.h"
#include "engine/math/types.h"
#include "engine/render/material.h"

#include <string>

namespace rezo {

class GameObject;

GameObject& AddBlock(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                     const MaterialRef& material, const char* layer);

}  // namespace rezo
