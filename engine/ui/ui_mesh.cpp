/*
 * Appends corners and indices to the lists of one mesh, each shape with its own vertices. Indices
 * count from the start of the mesh, so the base is read before the new vertices go in.
 */
#include "engine/ui/ui_mesh.h"

namespace rezo {

void UiMesh::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color (&colors)[4]) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], colors[i]});
    // Two triangles share the diagonal from corner 0 to corner 2. With 4 vertices already present,
    // the indices are 4, 5, 6 and 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void UiMesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    const Vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    const Vec2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    const Color colors[4] = {color, color, color, color};
    AddQuad(corners, uvs, colors);
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
}

}  // namespace rezo
