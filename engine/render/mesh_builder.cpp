/*
 * Assembles meshes by appending vertices and indices to one private mesh, which Build hands out
 * and then resets so the builder can be used again. AddVertex returns the index that AddTriangle
 * and AddQuad expect, so vertices come before the faces that use them. The primitives fill a local
 * builder and end in Build, which also computes the bounds. Round walls repeat their first column
 * after a full turn, because the seam needs both u = 0 and u = 1 at one position.
 */
#include "engine/render/mesh_builder.h"

#include "engine/math/mathf.h"

#include <cmath>

namespace rezo {

Vertex TransformVertex(const Vertex& v, const Mat4& m, const glm::mat3& nm) {
    Vertex out = v;
    out.position = Vec3(m * Vec4(v.position, 1.0f));
    const Vec3 n = nm * v.normal;
    const float l = glm::length(n);
    // A matrix that shrinks the normal to nearly nothing leaves no direction, so the untransformed
    // normal stands in.
    out.normal = l > 1e-8f ? n / l : v.normal;
    return out;
}

// A range's length is unknown until the next one starts, so indexCount stays 0 until this method
// or Build fills it in. With 36 indices added under the first submesh, a second call closes it as
// {0, 36} and opens {36, 0}. Triangles added before the first call belong to no range.
void MeshBuilder::BeginSubMesh() {
    const uint32_t start = static_cast<uint32_t>(mesh_.indices.size());
    if (!mesh_.submeshes.empty()) {
        SubMesh& last = mesh_.submeshes.back();
        last.indexCount = start - last.firstIndex;
    }
    mesh_.submeshes.push_back({start, 0});
    subMeshOpen_ = true;
}

uint32_t MeshBuilder::AddVertex(const Vertex& v) {
    mesh_.vertices.push_back(v);
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

uint32_t MeshBuilder::AddVertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c) {
    return AddVertex(Vertex{p, n, uv, c.ToVec4()});
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    mesh_.indices.push_back(a);
    mesh_.indices.push_back(b);
    mesh_.indices.push_back(c);
}

void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// The source's submesh ranges are not copied: its triangles join whichever submesh is open here,
// so call BeginSubMesh first to give them their own material.
void MeshBuilder::Append(const Mesh& mesh, const Mat4& m, const Color& tint) {
    // Must be read before vertices are added: with 100 already in the builder, source index 2
    // becomes 102.
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const Vec4 t = tint.ToVec4();
    // A mirroring transform flips the winding; keep triangles facing out.
    const bool flip = glm::determinant(glm::mat3(m)) < 0;
    for (const Vertex& v : mesh.vertices) {
        Vertex out = TransformVertex(v, m, nm);
        out.color *= t;
        mesh_.vertices.push_back(out);
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = base + mesh.indices[i], b = base + mesh.indices[i + 1],
                       c = base + mesh.indices[i + 2];
        if (flip)
            AddTriangle(a, c, b);
        else
            AddTriangle(a, b, c);
    }
}

Mesh MeshBuilder::Build(std::string name) {
    if (subMeshOpen_ && !mesh_.submeshes.empty()) {
        SubMesh& last = mesh_.submeshes.back();
        last.indexCount = static_cast<uint32_t>(mesh_.indices.size()) - last.firstIndex;
    }
    // Mesh declares its own copy operations and so has no implicit move: this copies the data, and
    // mesh_ stays full until the empty mesh is assigned below.
    Mesh out = std::move(mesh_);
    out.name = std::move(name);
    out.MarkChanged();
    mesh_ = Mesh();
    subMeshOpen_ = false;
    return out;
}

MeshRef MeshBuilder::BuildShared(std::string name) { return std::make_shared<Mesh>(Build(std::move(name))); }

namespace Primitives {
namespace {
constexpr float kTau = Mathf::PI * 2.0f;

// A ring of a surface of revolution about y: points at angle i/segments.
Vec3 Around(float angle, float radius, float y) {
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}
}  // namespace

Mesh Box(const Vec3& size) {
    MeshBuilder b;
    const Vec3 h = size * 0.5f;
    // Each face: normal, and two axes (u, v) with u x v = normal.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const Vec3 n = f[0];
        Vec3 u = f[1], v = f[2];
        // The winding relies on u x v pointing along n, so pairs that give the opposite are
        // swapped. For +x the table holds z and y, whose cross product is -x, so u becomes y and v
        // becomes z.
        if (glm::dot(glm::cross(u, v), n) < 0) std::swap(u, v);
        // Multiplying by n keeps only the half size along the face's axis: size (2, 4, 6) puts the
        // centre of the +y face at (0, 2, 0).
        const Vec3 c = n * h;
        const Vec3 du = u * h, dv = v * h;
        const uint32_t i0 = b.AddVertex(c - du - dv, n, {0, 0});
        const uint32_t i1 = b.AddVertex(c + du - dv, n, {1, 0});
        const uint32_t i2 = b.AddVertex(c + du + dv, n, {1, 1});
        const uint32_t i3 = b.AddVertex(c - du + dv, n, {0, 1});
        b.AddQuad(i0, i1, i2, i3);
    }
    Mesh m = b.Build("Box");
    m.closed = true;
    return m;
}

Mesh Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    for (int r = 0; r <= rings; ++r) {
        const float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        // Rows climb from the bottom pole (phi 0, y -1) to the top one (phi PI, y 1).
        const float y = -std::cos(phi), ring = std::sin(phi);
        for (int s = 0; s <= segments; ++s) {
            const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n = Around(a, ring, y);
            b.AddVertex(n * radius, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t i0 = static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            b.AddQuad(i0, i0 + 1, i0 + 1 + stride, i0 + stride);
        }
    }
    Mesh m = b.Build("Sphere");
    m.closed = true;
    return m;
}

namespace {
// A side wall of revolution between two rings (radius r0 at y0, r1 at y1), normals given.
void Wall(MeshBuilder& b, int segments, float r0, float y0, float r1, float y1, float v0, float v1) {
    // Tilts the normal by how fast the radius shrinks with height: 0 for a cylinder, about 0.5 for
    // a cone of radius 0.5 and height 1. The floor avoids dividing by a zero height.
    const float slope = (r0 - r1) / std::max(y1 - y0, 1e-6f);
    const uint32_t base = static_cast<uint32_t>(b.vertexCount());
    for (int s = 0; s <= segments; ++s) {
        const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 n = glm::normalize(Vec3(std::sin(a), slope, std::cos(a)));
        const float u = static_cast<float>(s) / segments;
        b.AddVertex(Around(a, r0, y0), n, {u, v0});
        b.AddVertex(Around(a, r1, y1), n, {u, v1});
    }
    for (int s = 0; s < segments; ++s) {
        // Bottom and top vertices alternate, so a column takes two slots: i and i + 1 are one
        // column, i + 2 and i + 3 the next.
        const uint32_t i = base + static_cast<uint32_t>(s) * 2;
        b.AddQuad(i, i + 2, i + 3, i + 1);
    }
}

// The disc has its own vertices even where it meets a wall, because its flat normal differs from
// the wall's and sharing them would smooth the rim.
void Cap(MeshBuilder& b, int segments, float r, float y, bool up) {
    const Vec3 n = up ? Vec3(0, 1, 0) : Vec3(0, -1, 0);
    const uint32_t c = b.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t base = static_cast<uint32_t>(b.vertexCount());
    for (int s = 0; s <= segments; ++s) {
        const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
        b.AddVertex(Around(a, r, y), n, {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t i = base + static_cast<uint32_t>(s);
        // Angles run from +z towards +x, counter-clockwise seen from above, so the downward cap
        // swaps its last two corners.
        if (up)
            b.AddTriangle(c, i, i + 1);
        else
            b.AddTriangle(c, i + 1, i);
    }
}
}  // namespace

Mesh Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    const float h = height * 0.5f;
    Wall(b, segments, radius, -h, radius, h, 0, 1);
    Cap(b, segments, radius, h, true);
    Cap(b, segments, radius, -h, false);
    Mesh m = b.Build("Cylinder");
    m.closed = true;
    return m;
}

Mesh Cone(float radius, float height, int segments) {
    MeshBuilder b;
    const float h = height * 0.5f;
    // The tip is a ring of radius 0.001 without a cap, so the surface has a tiny hole there and
    // closed stays false.
    Wall(b, segments, radius, -h, 0.001f, h, 0, 1);
    Cap(b, segments, radius, -h, false);
    return b.Build("Cone");
}

Mesh Capsule(float radius, float height, int segments) {
    MeshBuilder b;
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
    // the radius gives 0, which leaves a full sphere taller than the height asked for.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int rings = segments / 2;
    // Two hemispheres joined by a straight band: rings of the sphere, split at the equator.
    for (int r = 0; r <= rings + 1; ++r) {
        // The middle ring is used twice, once for each half. With 20 segments, rings is 10: rows 0
        // to 5 are sphere rings 0 to 5 moved down, rows 6 to 11 are rings 5 to 10 moved up, and
        // the quads between rows 5 and 6 form the straight band.
        const int sr = r <= rings / 2 ? r : r - 1;
        const float phi = Mathf::PI * static_cast<float>(sr) / static_cast<float>(rings);
        const float ny = -std::cos(phi), ring = std::sin(phi);
        const float yOff = r <= rings / 2 ? -half : half;
        for (int s = 0; s <= segments; ++s) {
            const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n = Around(a, ring, ny);
            const Vec3 p = n * radius + Vec3(0, yOff, 0);
            b.AddVertex(p, n,
                        {static_cast<float>(s) / segments, (p.y + height * 0.5f) / std::max(height, 1e-6f)});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r <= rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t i0 = static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            b.AddQuad(i0, i0 + 1, i0 + 1 + stride, i0 + stride);
        }
    }
    Mesh m = b.Build("Capsule");
    m.closed = true;
    return m;
}

Mesh Plane(float size, int divisions, float tiles) {
    MeshBuilder b;
    // At least one cell, since u and v divide by this.
    divisions = std::max(divisions, 1);
    const float h = size * 0.5f;
    for (int z = 0; z <= divisions; ++z) {
        for (int x = 0; x <= divisions; ++x) {
            const float u = static_cast<float>(x) / divisions, v = static_cast<float>(z) / divisions;
            b.AddVertex({-h + u * size, 0, -h + v * size}, {0, 1, 0}, {u * tiles, v * tiles});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(divisions + 1);
    for (int z = 0; z < divisions; ++z) {
        for (int x = 0; x < divisions; ++x) {
            const uint32_t i = static_cast<uint32_t>(z) * stride + static_cast<uint32_t>(x);
            // Stepping to +z before +x makes the triangles' cross product point up.
            b.AddQuad(i, i + stride, i + stride + 1, i + 1);
        }
    }
    return b.Build("Plane");
}

Mesh Quad(float size) {
    MeshBuilder b;
    const float h = size * 0.5f;
    const Vec3 n{0, 0, -1};
    const uint32_t i0 = b.AddVertex({-h, -h, 0}, n, {0, 0});
    const uint32_t i1 = b.AddVertex({-h, h, 0}, n, {0, 1});
    const uint32_t i2 = b.AddVertex({h, h, 0}, n, {1, 1});
    const uint32_t i3 = b.AddVertex({h, -h, 0}, n, {1, 0});
    b.AddQuad(i0, i1, i2, i3);
    return b.Build("Quad");
}

Mesh Torus(float radius, float tube, int segments, int sides) {
    MeshBuilder b;
    for (int s = 0; s <= segments; ++s) {
        const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 dir = Around(a, 1, 0);
        for (int k = 0; k <= sides; ++k) {
            const float t = kTau * static_cast<float>(k) / static_cast<float>(sides);
            // The tube's circle lies in the plane of dir and y: t = 0 faces away from the hole,
            // and half a turn later the normal faces into it.
            const Vec3 n = dir * std::cos(t) + Vec3(0, std::sin(t), 0);
            b.AddVertex(dir * radius + n * tube, n,
                        {static_cast<float>(s) / segments, static_cast<float>(k) / sides});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(sides + 1);
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < sides; ++k) {
            const uint32_t i = static_cast<uint32_t>(s) * stride + static_cast<uint32_t>(k);
            b.AddQuad(i, i + 1, i + 1 + stride, i + stride);
        }
    }
    return b.Build("Torus");
}

}  // namespace Primitives
}  // namespace rezo
