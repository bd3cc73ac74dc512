/*
 * Culls boxes against a view's frustum and turns a mesh into one draw item per filled material
 * slot; items keep raw pointers to the mesh, material and block, which must outlive the drawing.
 */
#include "engine/render/draw_list.h"

namespace rezo {

bool RenderView::Sees(const Bounds& b) const {
    // Test the box against the six planes of the view-projection (Gribb-Hartmann).
    const Mat4& m = viewProjection;
    // GLM indexes by column first, so each row is gathered across the columns.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const Vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        const float r = glm::dot(glm::abs(n), b.extents);
        // r is the box's reach along n. Only the sign counts, so the planes need no normalising.
        if (glm::dot(n, b.center) + p.w + r < 0) return false;
    }
    return true;
}

void DrawList::AddMesh(const Mesh& mesh, const Mat4& model, const std::vector<MaterialRef>& materials,
                       const std::vector<const MaterialProperties*>& blocks, const RenderView& view) {
    if (mesh.indices.empty()) return;
    const Vec3 centre = Vec3(model * Vec4(mesh.bounds().center, 1.0f));
    const float depth = glm::dot(centre - view.position, view.forward);
    for (size_t i = 0; i < materials.size(); ++i) {
        // An empty slot is skipped but still uses up its submesh number.
        if (!materials[i]) continue;
        DrawItem item;
        item.mesh = &mesh;
        item.submesh = static_cast<int>(i);
        item.model = model;
        item.material = materials[i].get();
        item.block = i < blocks.size() ? blocks[i] : nullptr;
        item.depth = depth;
        items_.push_back(item);
    }
}

}  // namespace rezo
