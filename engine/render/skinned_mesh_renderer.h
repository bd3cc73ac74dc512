#pragma once
// SkinnedMeshRenderer: a character made of rigid parts that follow bone transforms (the child
// objects an animator moves). Each frame the parts are put together into one mesh, drawn with
// one call per material; BakeMesh freezes the current pose into a static mesh (afterimages).

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

#include <vector>

namespace rezo {

struct SkinnedPart {
    Ref<Transform> bone;
    MeshRef mesh;
    Mat4 offset{1.0f};      // the part's pose relative to its bone
    int materialIndex = 0;  // which material slot (submesh) it is drawn with
    Color tint = Color::white;
};

class SkinnedMeshRenderer : public Renderer {
public:
    std::vector<SkinnedPart> parts;

    void AddPart(Transform& bone, MeshRef mesh, const Mat4& offset = Mat4(1.0f), int materialIndex = 0,
                 const Color& tint = Color::white);
    // The current pose in this renderer's space; with useScale the renderer's own scale is baked
    // in (draw the result on an unscaled object), without it it is left out.
    void BakeMesh(Mesh& mesh, bool useScale = false) const;

    Bounds bounds() const override;
    void Collect(const RenderView& view, DrawList& list) override;

private:
    void Rebuild(Mesh& out, const Mat4& toSpace) const;
    Mesh posed_;
    uint64_t posedFrame_ = ~0ull;
};

}  // namespace rezo
