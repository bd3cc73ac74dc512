#pragma once
// Camera-facing geometry shared by line, trail and particle renderers: strips through points
// and screen-aligned squares, rebuilt for each view.

#include "engine/render/draw_list.h"

#include <vector>

namespace rezo {

struct RibbonPoint {
    Vec3 position;
    float width;
    Color color;
};

// A strip through the points, facing the view; uv.x runs 0..1 along it, uv.y across.
void BuildRibbon(const std::vector<RibbonPoint>& points, const RenderView& view, Mesh& out);
// Appends a square of side `size` centred on `centre`, facing the view, turned by `angle` radians.
void AppendBillboard(Mesh& out, const Vec3& centre, float size, float angle, const Color& color,
                     const RenderView& view);

}  // namespace rezo
