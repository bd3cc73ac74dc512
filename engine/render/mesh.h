#pragma once
// Mesh: triangles with positions, normals, texture coordinates and vertex colours, split into
// submeshes (one per material slot). Meshes are shared, so edits bump a version that tells the
// drawing backend to upload them again.

#include "engine/math/types.h"
#include "engine/render/bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rezo {

struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
    Vec4 color{1, 1, 1, 1};
};

// A range of the index list drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Empty means one submesh over every index.
    std::vector<SubMesh> submeshes;
    // A solid wound clockwise seen from outside, whose inside never shows: opaque draws skip its
    // back faces, half of its triangles.
    bool closed = false;

    int subMeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    size_t triangleCount() const { return indices.size() / 3; }

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();
    // Call after editing vertices or indices: recomputes bounds and marks the mesh for upload.
    void MarkChanged();
    void Clear();

    // A process-wide identity (never reused) and the edit count, for the backend's caches.
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    Bounds bounds_;
    uint64_t id_;
    uint64_t version_ = 1;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace rezo
