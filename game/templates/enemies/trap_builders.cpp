#include "game/templates/enemies/trap_builders.h"

#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/my_tags.h"
#include "game/enemies/trampa_pinchos.h"
#include "game/enemies/zona_dano.h"
#include "game/templates/enemies/enemy_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rezo {
namespace {

constexpr float kSpikeHeight = 0.6f;
constexpr float kSpikeSpacing = 0.5f;

std::string SizeKey(Vec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

MeshRef PlateMesh(Vec2 size) {
    const Color frame(0.95f, 0.55f, 0.08f), plate(0.16f, 0.16f, 0.18f), hole(0.05f, 0.05f, 0.06f);
    std::vector<MeshPart> parts = {
        {Primitives::Box({size.x, 0.04f, size.y}), {0, 0.02f, 0}, {0, 0, 0}, plate},
        {Primitives::Box({size.x + 0.2f, 0.05f, 0.12f}), {0, 0.025f, size.y / 2 + 0.06f}, {0, 0, 0}, frame},
        {Primitives::Box({size.x + 0.2f, 0.05f, 0.12f}), {0, 0.025f, -size.y / 2 - 0.06f}, {0, 0, 0}, frame},
        {Primitives::Box({0.12f, 0.05f, size.y}), {size.x / 2 + 0.06f, 0.025f, 0}, {0, 0, 0}, frame},
        {Primitives::Box({0.12f, 0.05f, size.y}), {-size.x / 2 - 0.06f, 0.025f, 0}, {0, 0, 0}, frame},
    };
    const int nx = std::max(1, static_cast<int>(size.x / kSpikeSpacing)), nz = std::max(1, static_cast<int>(size.y / kSpikeSpacing));
    for (int i = 0; i < nx; ++i) {
        for (int k = 0; k < nz; ++k) {
            const float x = (static_cast<float>(i) + 0.5f) * size.x / static_cast<float>(nx) - size.x / 2;
            const float z = (static_cast<float>(k) + 0.5f) * size.y / static_cast<float>(nz) - size.y / 2;
            parts.push_back({Primitives::Box({0.18f, 0.01f, 0.18f}), {x, 0.045f, z}, {0, 0, 0}, hole});
        }
    }
    return BuildParts("SpikePlate" + SizeKey(size), parts);
}

MeshRef SpikesMesh(Vec2 size) {
    const Color steel(0.72f, 0.74f, 0.78f);
    std::vector<MeshPart> parts;
    const int nx = std::max(1, static_cast<int>(size.x / kSpikeSpacing)), nz = std::max(1, static_cast<int>(size.y / kSpikeSpacing));
    for (int i = 0; i < nx; ++i) {
        for (int k = 0; k < nz; ++k) {
            const float x = (static_cast<float>(i) + 0.5f) * size.x / static_cast<float>(nx) - size.x / 2;
            const float z = (static_cast<float>(k) + 0.5f) * size.y / static_cast<float>(nz) - size.y / 2;
            parts.push_back({Primitives::Cone(0.1f, kSpikeHeight, 4), {x, kSpikeHeight / 2, z}, {0, 45, 0}, steel});
        }
    }
    return BuildParts("Spikes" + SizeKey(size), parts);
}

}  // namespace

void BuildSpikeTrap(GameObject& spot, Vec2 size, float every, float damage) {
    spot.SetTag(MyTags::SPIKE_TAG);
    spot.AddComponent<MeshRenderer>(PlateMesh(size), MakeMaterial("Rezo/Lit", Color::white, "SpikePlate"));
    // Hidden under the floor, half out as the warning, fully out.
    auto mark = [&spot](const char* name, float y) -> Transform& {
        GameObject& o = GameObject::CreateChild(name, spot.transform());
        o.transform().SetLocalPosition({0, y, 0});
        return o.transform();
    };
    Transform& begin = mark("Begin", -kSpikeHeight - 0.05f);
    Transform& middle = mark("Middle", -kSpikeHeight * 0.6f);
    Transform& final = mark("Final", 0);

    GameObject& spikes = GameObject::CreateChild("Spikes", spot.transform());
    spikes.SetLayer(LayerMask::NameToLayer("Hazard"));
    spikes.transform().SetPosition(begin.position());
    // Not drawn while sunk (the trap shows them as they rise).
    spikes.AddComponent<MeshRenderer>(SpikesMesh(size), MakeMaterial("Rezo/Lit", Color::white, "Spikes")).SetEnabled(false);
    auto& sting = spikes.AddComponent<BoxCollider>(Vec3(size.x, kSpikeHeight, size.y), Vec3(0, kSpikeHeight / 2, 0));
    sting.SetIsTrigger(true);
    sting.SetEnabled(false);
    auto& trap = spikes.AddComponent<TrampaPinchos>();
    trap.damage = damage;
    trap.timeBtwApear = every;
    trap.begin = begin;
    trap.middle = middle;
    trap.final = final;
    trap.picos = spikes.transform();
    trap.coll = sting;
}

void BuildDamageZone(GameObject& spot, Vec2 size) {
    const Color acid(0.35f, 1.0f, 0.2f), rim(0.1f, 0.3f, 0.06f);
    const MeshRef pool = BuildParts("AcidPool" + SizeKey(size), {
        {Primitives::Box({size.x + 0.3f, 0.03f, size.y + 0.3f}), {0, 0.015f, 0}, {0, 0, 0}, rim},
        {Primitives::Box({size.x, 0.04f, size.y}), {0, 0.03f, 0}, {0, 0, 0}, acid},
    });
    spot.AddComponent<MeshRenderer>(pool, MakeMaterial("Rezo/Unlit", Color::white, "AcidPool")).castShadows = false;
    // Bubbles rising off the acid, so it reads as a hazard from across the room.
    GameObject& rising = GameObject::CreateChild("Bubbles", spot.transform());
    auto& bubbles = rising.AddComponent<ParticleSystem>();
    bubbles.loop = true;
    bubbles.playOnAwake = true;
    bubbles.rateOverTime = 3 * size.x * size.y / 4;
    bubbles.shape = ParticleShape::Hemisphere;
    bubbles.shapeRadius = 0.5f * std::min(size.x, size.y);
    bubbles.startLifetime = MinMax(0.6f, 1.2f);
    bubbles.startSpeed = MinMax(0.3f, 0.8f);
    bubbles.startSize = MinMax(0.08f, 0.2f);
    bubbles.startColor = Color(0.6f, 1, 0.4f, 0.9f);
    bubbles.startColorAlt = Color(0.3f, 0.9f, 0.2f, 0.8f);
    bubbles.colorOverLifeEnd = Color(1, 1, 1, 0);
    bubbles.castShadows = false;
    bubbles.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "AcidBubbles"));

    GameObject& zone = GameObject::CreateChild("Zone", spot.transform());
    zone.SetLayer(LayerMask::NameToLayer("Hazard"));
    zone.AddComponent<BoxCollider>(Vec3(size.x, 1.2f, size.y), Vec3(0, 0.6f, 0)).SetIsTrigger(true);
    zone.AddComponent<ZonaDaño>();
}

}  // namespace rezo
