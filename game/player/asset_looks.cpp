/*
 * Turns JSON descriptions into meshes, materials and sprites. Each reader takes the fields of one
 * object, fills the gaps with defaults and reports bad values through the JsonReader, so errors
 * are tied to the field at fault. Both material readers go through MaterialFrom and differ only in
 * how they treat a missing field.
 */
#include "game/player/asset_looks.h"

#include "engine/math/vector_math.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/shader.h"

#include <algorithm>

namespace rezo {
namespace {

// UnitShape needs a branch for each of these names except "torus", its fallback: a name added only
// here would be drawn as a torus.
const std::vector<std::string> kShapes = {"box", "sphere", "capsule", "cylinder", "cone", "torus"};

Mesh UnitShape(const std::string& shape) {
    if (shape == "box") return Primitives::Box({1, 1, 1});
    if (shape == "sphere") return Primitives::Sphere(0.5f, 16, 10);
    if (shape == "capsule") return Primitives::Capsule(0.25f, 1.0f, 12);
    if (shape == "cylinder") return Primitives::Cylinder(0.5f, 1.0f, 16);
    if (shape == "cone") return Primitives::Cone(0.5f, 1.0f, 16);
    // Ring radius 0.4 plus tube radius 0.1 gives an outer radius of 0.5, so the torus is 1 across.
    return Primitives::Torus(0.4f, 0.1f, 20, 8);
}

MaterialRef MaterialFrom(JsonReader& m, const std::string& materialName) {
    const std::string shader = m.OptionalString("shader", "Rezo/Lit");
    if (!Shader::Find(shader)) m.Fail("shader", "names \"" + shader + "\", which is not a shader of the game");
    const Color color = m.ColorValue("color");
    m.Finish();
    return MakeMaterial(shader, color, materialName);
}

}  // namespace

MeshRef ReadMeshParts(JsonReader& reader, const std::string& field, const std::string& meshName) {
    std::vector<JsonReader> parts = reader.Objects(field);
    if (parts.empty()) reader.Fail(field, "needs at least one part");
    MeshBuilder builder;
    for (JsonReader& part : parts) {
        const std::string shape = part.Enum("shape", kShapes);
        const Vec3 size = part.OptionalVector3("size", {1, 1, 1});
        const Vec3 at = part.OptionalVector3("at", {0, 0, 0});
        const Vec3 rotation = part.OptionalVector3("rotation", {0, 0, 0});
        const Color tint = part.OptionalColor("color", Color::white);
        part.Finish();
        // A part is scaled, then turned, then moved, so size follows the part's own axes: a sphere
        // of size {2, 2, 2} is 2 across wherever "at" puts it. The parts become one mesh, and the
        // tint can tell them apart under a single material.
        builder.Append(UnitShape(shape), TRS(at, Euler(rotation), size), tint);
    }
    return builder.BuildShared(meshName);
}

MaterialRef ReadMaterial(JsonReader& reader, const std::string& field, const std::string& materialName) {
    JsonReader m = reader.Object(field);
    return MaterialFrom(m, materialName);
}

MaterialRef ReadOptionalMaterial(JsonReader& reader, const std::string& field, const std::string& materialName) {
    std::optional<JsonReader> m = reader.OptionalObject(field);
    // Null leaves the fallback to the caller; ReadBullet makes a material of its own in that case.
    if (!m) return nullptr;
    return MaterialFrom(*m, materialName);
}

SpriteRef ReadSprite(JsonReader& reader, const std::string& field, const std::string& spriteName) {
    static const std::vector<std::string> kinds = {"RoundedRect", "Circle", "Ring", "Triangle", "Capsule"};
    JsonReader s = reader.Object(field);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = spriteName;
    sprite->size = s.Vector2("size");
    for (JsonReader& shape : s.Objects("shapes")) {
        SpriteShape out;
        const std::string kind = shape.Enum("kind", kinds);
        // The position in kinds becomes the enum value, so the list must keep the order of
        // SpriteShape::Kind: "Ring" is at position 2 and becomes the enumerator with value 2.
        out.kind = static_cast<SpriteShape::Kind>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
        // The points are copied only when present, so a shape that leaves one out keeps the
        // default from SpriteShape.
        if (shape.Has("center")) out.center = shape.Vector2("center");
        if (shape.Has("size")) out.size = shape.Vector2("size");
        out.radius = shape.OptionalFloat("radius", 0, 0);
        if (shape.Has("a")) out.a = shape.Vector2("a");
        if (shape.Has("b")) out.b = shape.Vector2("b");
        if (shape.Has("c")) out.c = shape.Vector2("c");
        out.color = shape.OptionalColor("color", Color::white);
        shape.Finish();
        sprite->shapes.push_back(out);
    }
    s.Finish();
    return sprite;
}

}  // namespace rezo
