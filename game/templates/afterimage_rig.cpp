/*
 * Prepares a character for leaving glowing copies of its pose: a disabled skinned renderer
 * collects the parts' meshes, and the emitter receives it together with the glow material and a
 * template for the copies.
 */
#include "game/templates/afterimage_rig.h"

#include "engine/core/template.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/effects/baked_mesh_emitter.h"

namespace rezo {

BakedMeshEmitter& AddAfterimageRig(GameObject& character, const AfterimageDef& def) {
    // The parts' own renderers draw the character; this one only holds the pose to bake.
    auto& pose = character.AddComponent<SkinnedMeshRenderer>();
    pose.SetEnabled(false);
    for (const std::string& path : def.parts) {
        Transform* part = character.transform().Find(path);
        MeshRenderer* look = part ? part->gameObject().GetComponent<MeshRenderer>() : nullptr;
        // A path that isn't found, or a part without a mesh, is left out of the pose without an
        // error.
        if (look && look->mesh()) pose.AddPart(*part, look->mesh());
    }

    MaterialRef glow = MakeMaterial("Rezo/RimGlow", Color::white, def.name);
    glow->SetColor("_RimColor", def.rimColor);
    glow->SetFloat("_FresnelPower", 0);

    auto& emitter = character.AddComponent<BakedMeshEmitter>();
    emitter.mat = glow;
    emitter.BaseMeshObj = &pose;
    // The template's renderer starts with no mesh, and the objects built from it share the glow
    // material.
    emitter.BakeMeshObj = std::make_shared<Template>(
        def.name,
        [glow](GameObject& root) { root.AddComponent<MeshRenderer>(nullptr, glow).castShadows = false; },
        /*storedInactive=*/true);
    return emitter;
}

}  // namespace rezo
