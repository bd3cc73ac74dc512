#include "engine/nav/bake_rasterizer.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace rezo {
namespace {

const float* Vertex(const std::vector<float>& verts, const std::vector<int>& tris, int t, int corner) {
    return &verts[static_cast<size_t>(tris[static_cast<size_t>(t * 3 + corner)]) * 3];
}

// The undersides of the floor slabs lie on the bottom of the grid, where each leaves a span one
// cell high that nothing stands on, and that is half of all the spans rasterized. Such a span
// below everything changes nothing Recast computes after it as long as no walkable surface lies
// within a step of the bottom: it only lowers the foot of the span it joins, which nothing reads;
// the low-hanging filter starts above it; and to the ledge filter it opens the same gaps as the
// empty space below a column, each a drop too deep to step down either way. Faces that cannot
// be walked and lie wholly within half a cell of the bottom are left out then (moved to the end
// of `tris`, with their areas, the others keeping their order); the count of those kept is
// returned.
int LeaveOutGroundUndersides(const std::vector<float>& verts, const rcConfig& cfg, std::vector<int>& tris,
                             std::vector<unsigned char>& areas) {
    const int ntris = static_cast<int>(areas.size());
    const auto lowest = [&](int t) {
        return std::min({Vertex(verts, tris, t, 0)[1], Vertex(verts, tris, t, 1)[1], Vertex(verts, tris, t, 2)[1]});
    };
    const auto highest = [&](int t) {
        return std::max({Vertex(verts, tris, t, 0)[1], Vertex(verts, tris, t, 1)[1], Vertex(verts, tris, t, 2)[1]});
    };
    // A walkable span reaching no higher than a step and a cell above the bottom could see the
    // difference: then every face is rasterized. Half a cell of margin either way.
    const float walkableFloor = cfg.bmin[1] + (static_cast<float>(cfg.walkableClimb) + 1.5f) * cfg.ch;
    for (int t = 0; t < ntris; ++t) {
        if (areas[static_cast<size_t>(t)] != RC_NULL_AREA && lowest(t) <= walkableFloor) return ntris;
    }
    const float bottom = cfg.bmin[1] + 0.5f * cfg.ch;
    int kept = 0;
    for (int t = 0; t < ntris; ++t) {
        if (areas[static_cast<size_t>(t)] == RC_NULL_AREA && highest(t) <= bottom) continue;
        if (kept != t) {
            std::swap_ranges(tris.begin() + t * 3, tris.begin() + t * 3 + 3, tris.begin() + kept * 3);
            std::swap(areas[static_cast<size_t>(t)], areas[static_cast<size_t>(kept)]);
        }
        ++kept;
    }
    return kept;
}

bool Same(const float* a, const float* b) { return std::memcmp(a, b, 3 * sizeof(float)) == 0; }

float Below(float v) { return std::nextafter(std::nextafter(v, -INFINITY), -INFINITY); }
float Above(float v) { return std::nextafter(std::nextafter(v, INFINITY), INFINITY); }

// Recast clips a triangle into a cell's row, then into the cell, against the lines between cells
// as it computes them, and takes the cells a piece of it is left in; it looks only at the cells
// its own footprint formula gives. For an edge of a rectangle lying square to that axis, with
// its corners at `lo`..`hi` on it: the cell each point of the edge falls in, when the clipping
// and the formula put every one of them, a rounding or two either way, in the same cell, and
// that cell is not at the border of the grid; otherwise -1 (the edge is left to Recast).
int ClearCell(float lo, float hi, float origin, float cs, int cells) {
    const float ics = 1.0f / cs;
    const float a = Below(lo), b = Above(hi);
    const int k = static_cast<int>((a - origin) * ics);
    if (k < 1 || k > cells - 2 || static_cast<int>((b - origin) * ics) != k) return -1;
    const float left = (origin + static_cast<float>(k - 1) * cs) + cs;
    const float right = (origin + static_cast<float>(k) * cs) + cs;
    return left - a < 0 && right - b > 0 ? k : -1;
}

// A flat rectangle square to the grid, as two triangles (a, b, c) and (a, c, d), with one area:
// the cells it covers and its span.
struct FlatRectangle {
    int x0, x1, z0, z1;
    unsigned short smin, smax;
};

bool ReadFlatRectangle(const float* t0[3], const float* t1[3], const rcHeightfield& hf, FlatRectangle& out) {
    if (!Same(t0[0], t1[0]) || !Same(t0[2], t1[1])) return false;
    const float* q[4] = {t0[0], t0[1], t0[2], t1[2]};
    const float y = q[0][1];
    for (const float* p : q) {
        if (std::memcmp(&p[1], &y, sizeof y) != 0) return false;
    }
    // Square to the grid: two corners on each of its four sides, the sides straight to a
    // millimetre (a turned module's corners differ in their last bits).
    constexpr float kSquare = 1e-3f;
    float lo[3], hi[3];
    for (int axis : {0, 2}) {
        lo[axis] = std::min({q[0][axis], q[1][axis], q[2][axis], q[3][axis]});
        hi[axis] = std::max({q[0][axis], q[1][axis], q[2][axis], q[3][axis]});
        if (hi[axis] - lo[axis] < 10 * kSquare) return false;
    }
    float edge[3][2][2];  // per axis, per side (low, high): the corners' least and most value
    for (int axis : {0, 2}) {
        for (int side : {0, 1}) {
            edge[axis][side][0] = std::numeric_limits<float>::max();
            edge[axis][side][1] = std::numeric_limits<float>::lowest();
        }
    }
    int corners = 0;
    for (const float* p : q) {
        int slot = 0;
        for (int axis : {0, 2}) {
            const bool low = p[axis] - lo[axis] <= kSquare;
            const bool high = hi[axis] - p[axis] <= kSquare;
            if (low == high) return false;
            const int side = high ? 1 : 0;
            edge[axis][side][0] = std::min(edge[axis][side][0], p[axis]);
            edge[axis][side][1] = std::max(edge[axis][side][1], p[axis]);
            slot = slot * 2 + side;
        }
        corners |= 1 << slot;
    }
    if (corners != 0xf) return false;
    out.x0 = ClearCell(edge[0][0][0], edge[0][0][1], hf.bmin[0], hf.cs, hf.width);
    out.x1 = ClearCell(edge[0][1][0], edge[0][1][1], hf.bmin[0], hf.cs, hf.width);
    out.z0 = ClearCell(edge[2][0][0], edge[2][0][1], hf.bmin[2], hf.cs, hf.height);
    out.z1 = ClearCell(edge[2][1][0], edge[2][1][1], hf.bmin[2], hf.cs, hf.height);
    if (out.x0 < 0 || out.x1 < 0 || out.z0 < 0 || out.z1 < 0) return false;
    // The span as Recast snaps a piece of the face: every point of it lies at y.
    const float ich = 1.0f / hf.ch;
    const float by = hf.bmax[1] - hf.bmin[1];
    float smin = y - hf.bmin[1], smax = smin;
    if (smax < 0.0f || smin > by) return false;
    smin = std::max(smin, 0.0f);
    smax = std::min(smax, by);
    const int ismin = std::clamp(static_cast<int>(std::floor(smin * ich)), 0, RC_SPAN_MAX_HEIGHT);
    const int ismax = std::clamp(static_cast<int>(std::ceil(smax * ich)), ismin + 1, RC_SPAN_MAX_HEIGHT);
    out.smin = static_cast<unsigned short>(ismin);
    out.smax = static_cast<unsigned short>(ismax);
    return true;
}

}  // namespace

// Each column's spans come out of the order in which spans reach it, so the triangles keep their
// order: runs of them go through Recast in turn with the rectangles written between them. A
// rectangle's two triangles give every cell they cover the same span, the second time merging
// into what the first left; written once it leaves the same.
bool RasterizeBake(rcContext& ctx, const std::vector<float>& verts, std::vector<int>& tris,
                   std::vector<unsigned char>& areas, const rcConfig& cfg, rcHeightfield& hf, bool shortcuts) {
    const int nverts = static_cast<int>(verts.size() / 3);
    int ntris = static_cast<int>(areas.size());
    if (!shortcuts) return rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, hf, cfg.walkableClimb);
    ntris = LeaveOutGroundUndersides(verts, cfg, tris, areas);
    int run = 0;  // the first triangle not yet rasterized
    auto flush = [&](int end) {
        const bool ok = end <= run || rcRasterizeTriangles(&ctx, verts.data(), nverts, &tris[static_cast<size_t>(run) * 3],
                                                           &areas[static_cast<size_t>(run)], end - run, hf, cfg.walkableClimb);
        run = end;
        return ok;
    };
    for (int t = 0; t + 1 < ntris; ++t) {
        if (areas[static_cast<size_t>(t)] != areas[static_cast<size_t>(t + 1)]) continue;
        const float* t0[3] = {Vertex(verts, tris, t, 0), Vertex(verts, tris, t, 1), Vertex(verts, tris, t, 2)};
        const float* t1[3] = {Vertex(verts, tris, t + 1, 0), Vertex(verts, tris, t + 1, 1), Vertex(verts, tris, t + 1, 2)};
        FlatRectangle r;
        if (!ReadFlatRectangle(t0, t1, hf, r)) continue;
        if (!flush(t)) return false;
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                if (!rcAddSpan(&ctx, hf, x, z, r.smin, r.smax, areas[static_cast<size_t>(t)], cfg.walkableClimb)) return false;
            }
        }
        run = t + 2;
        ++t;
    }
    return flush(ntris);
}

}  // namespace rezo
