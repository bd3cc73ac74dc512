/*
 * Adds a mesh to the draw list when its world-space bounds pass the view's test, and reports
 * destruction and changes of enabled state, pose or materials to StaticBatching.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/static_batching.h"

namespace rezo {

MeshRenderer::MeshRenderer(MeshRef mesh, MaterialRef material) : mesh_(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

MeshRenderer::~MeshRenderer() { StaticBatching::Forget(*this); }

void MeshRenderer::OnActiveAndEnabledChanged() { StaticBatching::SourceShown(*this, isActiveAndEnabled()); }

void MeshRenderer::OnPoseChanged() { StaticBatching::SourceMoved(*this); }

void MeshRenderer::OnMaterialsChanged() { StaticBatching::SourceMaterialChanged(*this); }

Bounds MeshRenderer::bounds() const {
    // Without a mesh the bounds shrink to a point at the object's position, so callers need no
    // null check.
    if (!mesh_) return {transform().position(), Vec3(0)};
    return mesh_->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Collect(const RenderView& view, DrawList& list) {
    if (!mesh_ || mesh_->indices.empty()) return;
    if (!view.Sees(bounds())) return;
    AddMesh(*mesh_, transform().localToWorldMatrix(), view, list);
}

}  // namespace rezo
