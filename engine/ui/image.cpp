/*
 * Turns an image's settings into triangles in the element's own rectangle. PopulateMesh picks the
 * corners, atlas coordinates and colour, then hands a sliced image with a sprite to Sliced and a
 * radial fill to Radial, and draws the rest as one quad. Fills cut positions and atlas coordinates
 * by the same fractions, so a partly filled sprite is cropped, not squeezed.
 */
#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rezo {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

float Image::shownFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

void Image::PopulateMesh(UiMesh& mesh, UiAtlas& atlas, float) {
    const RectTransform& r = rectTransform();
    Vec2 lo = r.rectMin(), hi = r.rectMax();
    // Without a sprite both corners share one atlas point, so the shape takes no pattern from the
    // atlas.
    Vec2 uvLo = atlas.whiteUv(), uvHi = atlas.whiteUv();
    Color c = color;
    if (sprite) {
        const AtlasRegion& region = atlas.SpriteRegion(sprite);
        uvLo = region.uvMin;
        uvHi = region.uvMax;
        c = Multiply(c, sprite->tint);
    }
    if (type == Type::Sliced && sprite) {
        Sliced(mesh, lo, hi, uvLo, uvHi, c);
        return;
    }
    // A sliced image without a sprite has no border to keep and ends here as a plain quad.
    if (type != Type::Filled) {
        mesh.AddQuad(lo, hi, uvLo, uvHi, c);
        return;
    }
    const float f = shownFill();
    if (f <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        Radial(mesh, lo, hi, uvLo, uvHi, c, f);
        return;
    }
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vec2 uvA = uvLo, uvB = uvHi;
    // One edge stays and the opposite one moves: with lo 0, hi 200 and a fill of 0.25, origin 0
    // keeps 0..50 and any other origin keeps 150..200.
    if (fillOrigin == 0) {
        hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * f;
        uvB[axis] = uvA[axis] + (uvB[axis] - uvA[axis]) * f;
    } else {
        lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * f;
        uvA[axis] = uvB[axis] - (uvB[axis] - uvA[axis]) * f;
    }
    mesh.AddQuad(lo, hi, uvA, uvB, c);
}

void Image::Sliced(UiMesh& mesh, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color c) const {
    // Border insets in canvas units (one sprite pixel is one unit), shrunk to fit small rectangles.
    Vec4 b = sprite->border;
    const Vec2 size = hi - lo;
    // Each axis shrinks on its own: borders of 20 and 20 in a width of 30 give 0.75, so both are
    // drawn 15 wide and meet with no middle column.
    const float sx = b.x + b.z > size.x && b.x + b.z > 0 ? size.x / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > size.y && b.y + b.w > 0 ? size.y / (b.y + b.w) : 1.0f;
    const float xs[4] = {lo.x, lo.x + b.x * sx, hi.x - b.z * sx, hi.x};
    const float ys[4] = {lo.y, lo.y + b.y * sy, hi.y - b.w * sy, hi.y};
    const Vec2 uvPerPixel = (uvHi - uvLo) / glm::max(sprite->size, Vec2(1));
    // The atlas cuts use the unshrunk border, so a shrunken corner still shows its whole artwork.
    const float us[4] = {uvLo.x, uvLo.x + b.x * uvPerPixel.x, uvHi.x - b.z * uvPerPixel.x, uvHi.x};
    const float vs[4] = {uvLo.y, uvLo.y + b.y * uvPerPixel.y, uvHi.y - b.w * uvPerPixel.y, uvHi.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
        }
    }
}

void Image::Radial(UiMesh& mesh, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color c, float fill) const {
    const Vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    // An empty rectangle must leave here, because `vertex` divides by its size.
    if (half.x <= 0 || half.y <= 0) return;
    static const Vec2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const Vec2 start = kStarts[std::clamp(fillOrigin, 0, 3)];
    const float sweep = fill * 2 * std::numbers::pi_v<float>;
    // A direction at angle a from the start, clockwise on screen (or the other way).
    auto direction = [&](float a) {
        const float s = fillClockwise ? std::sin(a) : -std::sin(a), co = std::cos(a);
        return Vec2(start.x * co + start.y * s, -start.x * s + start.y * co);
    };
    auto boundary = [&](Vec2 d) {
        const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f;
        const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    auto vertex = [&](Vec2 p) {
        const Vec2 t = (p - lo) / (hi - lo);
        return UiVertex{p, uvLo + (uvHi - uvLo) * t, c};
    };
    // Break points: even steps plus the rectangle's corners, so the fan follows the edges.
    std::vector<float> angles;
    constexpr int kSteps = 48;
    for (int i = 0; i <= kSteps; ++i) angles.push_back(sweep * static_cast<float>(i) / kSteps);
    for (Vec2 corner :
         {Vec2(-half.x, -half.y), Vec2(-half.x, half.y), Vec2(half.x, half.y), Vec2(half.x, -half.y)}) {
        // The angle of the corner measured like `direction`.
        const Vec2 d = glm::normalize(corner);
        // For a square filled clockwise from the bottom, the bottom-left corner gives -45 degrees
        // here, and the sign change makes it 45.
        float a = std::atan2(start.x * d.y - start.y * d.x, glm::dot(start, d));  // counter-clockwise angle
        if (fillClockwise) a = -a;
        if (a < 0) a += 2 * std::numbers::pi_v<float>;
        if (a < sweep) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    const UiVertex centreVertex = vertex(centre);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // A corner can fall on an even step, as 45 degrees does in a full turn of 7.5-degree
        // steps; the empty slice is skipped.
        if (angles[i + 1] - angles[i] < 1e-6f) continue;
        mesh.AddTriangle(centreVertex, vertex(boundary(direction(angles[i]))),
                         vertex(boundary(direction(angles[i + 1]))));
    }
}

}  // namespace rezo
