/*
 * Builds geometry that turns towards the viewer, on the CPU, from the view's position and axes.
 * BuildRibbon replaces the whole mesh with a strip of two vertices per point, while
 * AppendBillboard adds one quad to what is already there and leaves marking the mesh as changed to
 * its caller.
 */
#include "engine/render/ribbon.h"

#include <cmath>

namespace rezo {

void BuildRibbon(const std::vector<RibbonPoint>& points, const RenderView& view, Mesh& out) {
    out.vertices.clear();
    out.indices.clear();
    out.submeshes.clear();
    if (points.size() < 2) {
        out.MarkChanged();
        return;
    }
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = points[i].position;
        // The direction at an inner point runs from its previous to its next neighbour, which
        // smooths corners; the end points use their single segment.
        const Vec3 a = points[i > 0 ? i - 1 : i].position, b = points[i + 1 < n ? i + 1 : i].position;
        Vec3 along = b - a;
        if (glm::dot(along, along) < 1e-12f) along = view.right;
        const Vec3 toEye = view.orthographic ? -view.forward : view.position - p;
        // Perpendicular to both the strip and the line of sight, so the width is seen in full. It
        // shrinks to nothing where the strip points straight at the eye, hence the fallback to the
        // view's up axis.
        Vec3 side = glm::cross(along, toEye);
        const float l = glm::length(side);
        side = l > 1e-8f ? side / l : view.up;
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        // The tiny offset avoids normalising a zero vector when a point lies exactly at the eye.
        const Vec3 normal = glm::normalize(toEye + Vec3(1e-6f));
        const Vec4 c = points[i].color.ToVec4();
        const float hw = points[i].width * 0.5f;
        out.vertices.push_back({p - side * hw, normal, {u, 0}, c});
        out.vertices.push_back({p + side * hw, normal, {u, 1}, c});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Point i owns vertices 2i and 2i + 1: segment 1 gives triangles 2, 4, 5 and 2, 5, 3.
        const uint32_t k = i * 2;
        out.indices.insert(out.indices.end(), {k, k + 2, k + 3, k, k + 3, k + 1});
    }
    out.MarkChanged();
}

void AppendBillboard(Mesh& out, const Vec3& c, float size, float angle, const Color& color,
                     const RenderView& view) {
    const float h = size * 0.5f;
    const float cs = std::cos(angle) * h, sn = std::sin(angle) * h;
    // The two half-axes stay perpendicular and of length `size` / 2 at any angle; the corners are
    // their sums and differences.
    const Vec3 r = view.right * cs + view.up * sn;
    const Vec3 u = view.up * cs - view.right * sn;
    const Vec3 n = -view.forward;
    const Vec4 col = color.ToVec4();
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back({c - r - u, n, {0, 0}, col});
    out.vertices.push_back({c + r - u, n, {1, 0}, col});
    out.vertices.push_back({c + r + u, n, {1, 1}, col});
    out.vertices.push_back({c - r + u, n, {0, 1}, col});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace rezo
