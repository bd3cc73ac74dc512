#pragma once
// MeshRenderer: draws a mesh at its object's pose with its materials (one per submesh; extra
// materials draw the last submesh again, as overlays such as a hurt flash).

#include "engine/render/renderer.h"

namespace rezo {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef mesh, MaterialRef material);
    ~MeshRenderer() override;

    const MeshRef& mesh() const { return mesh_; }
    void SetMesh(MeshRef mesh) { mesh_ = std::move(mesh); }

    Bounds bounds() const override;
    void Collect(const RenderView& view, DrawList& list) override;

protected:
    void OnActiveAndEnabledChanged() override;
    void OnPoseChanged() override;
    void OnMaterialsChanged() override;

private:
    MeshRef mesh_;
};

}  // namespace rezo
