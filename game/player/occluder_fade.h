#pragma once
// OccluderFade: keeps the player in sight. Walls and props between the camera and the player
// are drawn see-through while they stand in the way, and solid again once they no longer do.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

#include <map>
#include <vector>

namespace rezo {

// Sits on the camera, after its rig, so it looks along the view the frame draws.
class OccluderFade : public Behaviour {
public:
    // How opaque a faded occluder stays.
    static constexpr float kFadedAlpha = 0.28f;

    Ref<Transform> target;  // the player; set by the template
    LayerMask occluders;    // set by the template

    // The renderers faded now.
    int fadedCount() const { return static_cast<int>(faded.size()); }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Faded {
        Ref<MeshRenderer> renderer;
        MaterialRef original;
    };
    // The see-through copy of a material, made once and shared.
    MaterialRef SeeThrough(const MaterialRef& original);
    void Restore(Faded& f);

    std::vector<Faded> faded;
    std::map<const Material*, MaterialRef> copies;
};

}  // namespace rezo
