#pragma once
// The afterimage rig of an animated character made of parts: a pose renderer that gathers the
// parts' meshes (it draws nothing itself, the parts draw themselves), the glow material, the
// afterimage's template and BakedMeshEmitter, all on the character's root. The character's
// clips call the emitter's StartEmitOnce as an animation event (the player's dash does).

#include "engine/core/game_object.h"
#include "engine/math/types.h"

#include <string>
#include <vector>

namespace rezo {

class BakedMeshEmitter;

struct AfterimageDef {
    std::vector<std::string> parts;  // child paths whose mesh renderers make up the pose
    Color rimColor = Color(0.35f, 0.85f, 1.0f);
    std::string name = "Afterimage";
};

BakedMeshEmitter& AddAfterimageRig(GameObject& character, const AfterimageDef& def);

}  // namespace rezo
