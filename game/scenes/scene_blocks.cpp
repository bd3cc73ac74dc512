/*
 * Makes a block whose drawn box and collider take the same size, so what is seen and what is hit
 * agree; the object's scale is left alone.
 */
#include "game/scenes/scene_blocks.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace rezo {

GameObject& AddBlock(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                     const MaterialRef& material, const char* layer) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetPosition(center);
    o.SetLayer(LayerMask::NameToLayer(layer));
    // Each call builds its own mesh; only the material is shared.
    o.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box(size)), material);
    o.AddComponent<BoxCollider>(size);
    return o;
}

}  // namespace rezo
