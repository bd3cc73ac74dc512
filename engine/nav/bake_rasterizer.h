#pragma once
// RasterizeBake: a bake's triangles into Recast's heightfield, giving the heightfield that
// rcRasterizeTriangles gives, span for span, for less work: faces that cannot change what the
// bake computes from it are left out, and flat rectangles lying square to the grid are written
// cell by cell instead of clipped cell by cell.

#include <vector>

struct rcConfig;
struct rcHeightfield;
class rcContext;

namespace rezo {

// `verts` holds three floats a vertex, `tris` three vertex indices a triangle and `areas` the
// triangles' areas (as rcMarkWalkableTriangles marks them); `tris` and `areas` are reordered.
// `shortcuts` false: every triangle goes through rcRasterizeTriangles (to compare).
bool RasterizeBake(rcContext& ctx, const std::vector<float>& verts, std::vector<int>& tris,
                   std::vector<unsigned char>& areas, const rcConfig& cfg, rcHeightfield& hf, bool shortcuts);

}  // namespace rezo
