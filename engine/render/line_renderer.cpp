/*
 * Turns a list of points into a strip mesh for the view being drawn. Collect brings the points to
 * world space, spreads width and colour along them and lets BuildRibbon fill strip_, which AddMesh
 * then takes with an identity matrix because the transform is already applied.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/ribbon.h"

namespace rezo {
namespace {
Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
MaterialRef DefaultLineMaterial() {
    static MaterialRef m = MakeMaterial("Rezo/Particle", Color::white, "Line-Default");
    return m;
}
}  // namespace

LineRenderer::LineRenderer() {
    castShadows = false;
    SetSharedMaterial(DefaultLineMaterial());
}

void LineRenderer::SetPositionCount(int count) {
    // Negative counts become 0; points that remain keep their values and new ones start at the
    // origin.
    positions_.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3(0);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return {transform().position(), Vec3(0)};
    const Mat4 m = useWorldSpace ? Mat4(1.0f) : transform().localToWorldMatrix();
    Bounds b{Vec3(m * Vec4(positions_[0], 1)), Vec3(0)};
    for (const Vec3& p : positions_) b.Encapsulate(Vec3(m * Vec4(p, 1)));
    // The box so far covers only the centre line; without this padding a wide strip could be
    // culled with its edge still in view.
    b.extents += Vec3(std::max(startWidth, endWidth));
    return b;
}

void LineRenderer::Collect(const RenderView& view, DrawList& list) {
    if (positions_.size() < 2 || !view.Sees(bounds())) return;
    const Mat4 m = useWorldSpace ? Mat4(1.0f) : transform().localToWorldMatrix();
    points_.clear();
    // A loop repeats the first point at the end: 4 points give n 5, index 4 wraps to 0, and t runs
    // 0, 0.25, 0.5, 0.75, 1. Steps are by index, not by distance.
    const size_t n = positions_.size() + (loop ? 1 : 0);
    for (size_t i = 0; i < n; ++i) {
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const Vec3 p = Vec3(m * Vec4(positions_[i % positions_.size()], 1));
        points_.push_back({p, startWidth + (endWidth - startWidth) * t, LerpColor(startColor, endColor, t)});
    }
    BuildRibbon(points_, view, strip_);
    AddMesh(strip_, Mat4(1.0f), view, list);
}

}  // namespace rezo
