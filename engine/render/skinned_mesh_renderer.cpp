/*
 * Poses a figure made of rigid parts, each following one bone, by transforming the vertices on the
 * CPU into a single mesh. Collect culls by the joined bounds, rebuilds the world-space mesh at
 * most once per frame number and hands it to AddMesh; BakeMesh runs the same rebuild into the
 * object's own space.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_builder.h"

namespace rezo {

void SkinnedMeshRenderer::AddPart(Transform& bone, MeshRef mesh, const Mat4& offset, int materialIndex,
                                  const Color& tint) {
    parts.push_back({Ref<Transform>(bone), std::move(mesh), offset, materialIndex, tint});
}

void SkinnedMeshRenderer::Rebuild(Mesh& out, const Mat4& toSpace) const {
    out.vertices.clear();
    out.indices.clear();
    out.submeshes.clear();
    // Closed while every part is a solid placed without a mirror.
    out.closed = true;
    // One submesh per material slot, even an empty one, so submesh and slot numbers agree. Parts
    // using slots 0 and 2 give three submeshes, the middle one with no indices.
    int slots = 1;
    for (const SkinnedPart& p : parts) slots = std::max(slots, p.materialIndex + 1);
    for (int slot = 0; slot < slots; ++slot) {
        const uint32_t first = static_cast<uint32_t>(out.indices.size());
        for (const SkinnedPart& p : parts) {
            if (p.materialIndex != slot || !p.mesh) continue;
            Transform* bone = p.bone.get();
            // A part whose bone is gone or inactive is left out, so switching off a bone's object
            // hides what hangs on it.
            if (!bone || !bone->gameObject().activeInHierarchy()) continue;
            // Applied right to left: part offset, bone to world, then world to the wanted space.
            const Mat4 m = toSpace * bone->localToWorldMatrix() * p.offset;
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scale.
            const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
            // A negative determinant means the part is mirrored, which reverses the winding of its
            // triangles.
            out.closed = out.closed && p.mesh->closed && glm::determinant(glm::mat3(m)) > 0;
            const uint32_t base = static_cast<uint32_t>(out.vertices.size());
            const Vec4 tint = p.tint.ToVec4();
            for (const Vertex& v : p.mesh->vertices) {
                Vertex t = TransformVertex(v, m, nm);
                t.color *= tint;
                out.vertices.push_back(t);
            }
            for (uint32_t i : p.mesh->indices) out.indices.push_back(base + i);
        }
        out.submeshes.push_back({first, static_cast<uint32_t>(out.indices.size()) - first});
    }
    out.MarkChanged();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh, bool useScale) const {
    const Transform& t = transform();
    Mat4 space = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Putting the scale into the space divides it out of the result. For an object scaled by 2, a
    // vertex 2 world units from the pivot bakes at 1 without `useScale` and at 2 with it.
    if (!useScale) space = space * glm::scale(Mat4(1.0f), t.lossyScale());
    Rebuild(mesh, glm::inverse(space));
}

Bounds SkinnedMeshRenderer::bounds() const {
    // Stays a zero-size box at the pivot when no part has both bone and mesh. Parts on inactive
    // bones still count here, so the box can be larger than what is drawn.
    Bounds b{transform().position(), Vec3(0)};
    bool first = true;
    for (const SkinnedPart& p : parts) {
        Transform* bone = p.bone.get();
        if (!bone || !p.mesh) continue;
        const Bounds pb = p.mesh->bounds().Transformed(bone->localToWorldMatrix() * p.offset);
        if (first)
            b = pb;
        else
            b.Encapsulate(pb);
        first = false;
    }
    return b;
}

void SkinnedMeshRenderer::Collect(const RenderView& view, DrawList& list) {
    if (parts.empty() || !view.Sees(bounds())) return;
    // Posed once per frame in world space, whatever the number of cameras.
    const uint64_t frame = static_cast<uint64_t>(Time::frameCount());
    // Later cameras in the same frame reuse this pose, so bones moved between two renders of one
    // frame show only in the next.
    if (posedFrame_ != frame) {
        Rebuild(posed_, Mat4(1.0f));
        posedFrame_ = frame;
    }
    AddMesh(posed_, Mat4(1.0f), view, list);
}

}  // namespace rezo
