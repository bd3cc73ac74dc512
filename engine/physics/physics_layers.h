#pragma once
// PhysicsLayers: the names of the 32 object layers and which pairs of layers collide, read once
// from data/physics/layers.json (see data/physics/README.md). Every physics world starts with
// this matrix; Physics::IgnoreLayerCollision changes the current world's copy only.

#include <array>
#include <cstdint>
#include <string>

namespace rezo {

class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    std::array<std::string, kCount> names;
    // collides[a] has bit b set when layer a touches layer b (always symmetric).
    std::array<uint32_t, kCount> collides{};

    bool Collide(int a, int b) const { return (collides[static_cast<size_t>(a)] >> b) & 1u; }
    void SetCollide(int a, int b, bool value);

    // The game's layers, loaded from the data folder on first use. A bad file throws a
    // ContentError naming the file, the field and the problem.
    static const PhysicsLayers& Get();
    // Reads a layer file; throws ContentError.
    static PhysicsLayers Load(const std::string& path);
    static PhysicsLayers Parse(const std::string& text, const std::string& file);
    static std::string DefaultPath();
};

}  // namespace rezo
