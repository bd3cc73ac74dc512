/*
 * Gives each mesh an identity and an edit count while its public arrays are edited freely.
 * Constructors, copying included, take a fresh id from one atomic counter, while assignment keeps
 * the target's id and raises its version. Editing code fills the arrays, calls RecalculateNormals
 * if it wants smooth shading, then MarkChanged, which refreshes the bounds before raising the
 * version.
 */
#include "engine/render/mesh.h"

#include <atomic>

namespace rezo {
namespace {
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh() : id_(gNextMeshId++) {}
Mesh::Mesh(std::string n) : name(std::move(n)), id_(gNextMeshId++) {}
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices(o.vertices),
      indices(o.indices),
      submeshes(o.submeshes),
      closed(o.closed),
      bounds_(o.bounds_),
      id_(gNextMeshId++) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    vertices = o.vertices;
    indices = o.indices;
    submeshes = o.submeshes;
    closed = o.closed;
    bounds_ = o.bounds_;
    ++version_;
    return *this;
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    if (index < 0) index = 0;
    // Clamping lets a slot past the end reuse the last range: with 2 submeshes, index 5 gives
    // submesh 1.
    if (index >= static_cast<int>(submeshes.size())) index = static_cast<int>(submeshes.size()) - 1;
    return submeshes[static_cast<size_t>(index)];
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    for (Vertex& v : vertices) v.normal = Vec3(0);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex& a = vertices[indices[i]];
        Vertex& b = vertices[indices[i + 1]];
        Vertex& c = vertices[indices[i + 2]];
        // Left unnormalised, the cross product is twice the triangle's area long, so larger faces
        // weigh more in a shared vertex's sum.
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices) {
        const float l = glm::length(v.normal);
        // Unused vertices and sums that cancel out have no direction, so they get straight up.
        v.normal = l > 1e-8f ? v.normal / l : Vec3(0, 1, 0);
    }
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
    submeshes.clear();
    closed = false;
    MarkChanged();
}

}  // namespace rezo
