#pragma once
// MeshBuilder: assembles meshes from vertices, triangles and other meshes (placed by a matrix and
// tinted), so characters, props and rooms are compositions of procedural primitives.
// Primitives: the procedural shapes, unit-sized and centred on the origin unless told otherwise.

#include "engine/render/mesh.h"

namespace rezo {

class MeshBuilder {
public:
    // Starts a new submesh; triangles added afterwards belong to it.
    void BeginSubMesh();
    uint32_t AddVertex(const Vertex& v);
    uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv,
                       const Color& color = Color::white);
    // Counter-clockwise seen from the side the normal points to: (b - a) x (c - a) is the normal.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Appends a whole mesh moved by `transform`, its vertex colours multiplied by `tint`.
    void Append(const Mesh& mesh, const Mat4& transform = Mat4(1.0f), const Color& tint = Color::white);
    size_t vertexCount() const { return mesh_.vertices.size(); }

    Mesh Build(std::string name = "Mesh");
    MeshRef BuildShared(std::string name = "Mesh");

private:
    Mesh mesh_;
    bool subMeshOpen_ = false;
};

namespace Primitives {
// A box of the given size.
Mesh Box(const Vec3& size = {1, 1, 1});
Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// A capsule standing on y: total height, radius.
Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20);
Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// A flat square on the xz plane, facing up, of size x size, tiled `tiles` times in uv.
Mesh Plane(float size = 10.0f, int divisions = 1, float tiles = 1.0f);
// A square on the xy plane facing -z (towards a camera looking along +z).
Mesh Quad(float size = 1.0f);
Mesh Torus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 32, int sides = 12);
}  // namespace Primitives

// Moves a point, turning normals with the inverse transpose.
Vertex TransformVertex(const Vertex& v, const Mat4& m, const glm::mat3& normalMatrix);

}  // namespace rezo
