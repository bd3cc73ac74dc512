#pragma once
// RenderView and DrawList: what a camera sees this frame, and the meshes the renderers hand in
// for it. Engine-side: renderers fill a list, the scene renderer sorts and draws it.

#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <vector>

namespace rezo {

struct RenderView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    bool orthographic = false;
    uint32_t cullingMask = 0xffffffffu;
    int width = 1, height = 1;

    // False when the box is wholly outside the view's frustum.
    bool Sees(const Bounds& worldBounds) const;
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    Mat4 model{1.0f};
    const Material* material = nullptr;
    const MaterialProperties* block = nullptr;  // per-renderer overrides, or null
    float depth = 0;                            // along the view, for sorting
    bool ground = false;                        // a flat floor below the camera: drawn after other opaque items
    float top = 0;                              // a ground item's height: inlays draw before the floor they lie on
};

class DrawList {
public:
    // One item per material slot; extra materials draw the last submesh again (an overlay).
    void AddMesh(const Mesh& mesh, const Mat4& model, const std::vector<MaterialRef>& materials,
                 const std::vector<const MaterialProperties*>& blocks, const RenderView& view);
    void Add(const DrawItem& item) { items_.push_back(item); }
    std::vector<DrawItem>& items() { return items_; }
    void Clear() { items_.clear(); }

private:
    std::vector<DrawItem> items_;
};

}  // namespace rezo
