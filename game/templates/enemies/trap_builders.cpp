/*
 * Turns a plain spot object into one of two floor hazards: a plate with rising spikes, or a pool
 * of acid. Both merge coloured primitives into a mesh sized to the spot and put the hurting
 * trigger on a child in the hazard layer. For the spikes, the builder lays out three resting
 * places and hands them, with the collider, to the component that drives the movement. For the
 * pool, the glow, bubbles and hurting box are separate children, and the box is smaller than what
 * is drawn.
 */
#include "game/templates/enemies/trap_builders.h"

#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/light.h"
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
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace rezo {
namespace {

// The spikes' mesh, their resting places and the sting's box are all derived from this height, so
// they stay matched when it changes.
constexpr float kSpikeHeight = 0.6f;
constexpr float kSpikeSpacing = 0.5f;

// Blends linearly from `a` at 0 to `b` at 1, with alpha fixed at 1. `t` is not clamped, so values
// outside that range overshoot the two colours.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Writes each side with six decimals, so 2 by 3 gives "2.000000x3.000000". It goes into mesh names
// to keep those of different sizes apart.
std::string SizeKey(Vec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

// The plate fills `size` exactly and the frame lies outside it, so the visible trap is a little
// larger than the size asked for.
MeshRef PlateMesh(Vec2 size) {
    const Color frame(0.95f, 0.55f, 0.08f), plate(0.16f, 0.16f, 0.18f), hole(0.05f, 0.05f, 0.06f);
    std::vector<MeshPart> parts = {
        {Primitives::Box({size.x, 0.04f, size.y}), {0, 0.02f, 0}, {0, 0, 0}, plate},
        {Primitives::Box({size.x + 0.2f, 0.05f, 0.12f}), {0, 0.025f, size.y / 2 + 0.06f}, {0, 0, 0}, frame},
        {Primitives::Box({size.x + 0.2f, 0.05f, 0.12f}), {0, 0.025f, -size.y / 2 - 0.06f}, {0, 0, 0}, frame},
        {Primitives::Box({0.12f, 0.05f, size.y}), {size.x / 2 + 0.06f, 0.025f, 0}, {0, 0, 0}, frame},
        {Primitives::Box({0.12f, 0.05f, size.y}), {-size.x / 2 - 0.06f, 0.025f, 0}, {0, 0, 0}, frame},
    };
    // Rounds down to whole cells and then stretches them to fill the side. A side of 2.2 gives 4
    // cells of 0.55, centred at -0.825, -0.275, 0.275 and 0.825. The minimum of 1 keeps a side
    // shorter than the spacing from having none, which would leave the trap empty.
    const int nx = std::max(1, static_cast<int>(size.x / kSpikeSpacing)), nz = std::max(1, static_cast<int>(size.y / kSpikeSpacing));
    for (int i = 0; i < nx; ++i) {
        for (int k = 0; k < nz; ++k) {
            const float x = (static_cast<float>(i) + 0.5f) * size.x / static_cast<float>(nx) - size.x / 2;
            const float z = (static_cast<float>(k) + 0.5f) * size.y / static_cast<float>(nz) - size.y / 2;
            // The plate's top is at 0.04 and these dark squares span 0.04 to 0.05, so they lie on
            // the plate and are not cut into it.
            parts.push_back({Primitives::Box({0.18f, 0.01f, 0.18f}), {x, 0.045f, z}, {0, 0, 0}, hole});
        }
    }
    return BuildParts("SpikePlate" + SizeKey(size), parts);
}

MeshRef SpikesMesh(Vec2 size) {
    const Color steel(0.72f, 0.74f, 0.78f);
    std::vector<MeshPart> parts;
    // The same grid as in PlateMesh, which is what puts each spike over its hole; a change to one
    // has to be made in the other.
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

// The plate and the spikes of a trap are the same for every trap of a size, and a floor holds
// hundreds of traps: each size's pair is built once and shared, as meshes are never changed
// once built.
struct SpikeMeshes {
    MeshRef plate;
    MeshRef spikes;
};
// Keyed by the exact pair of floats, so only identical sizes share. try_emplace reports whether
// the entry is new, and the meshes are built just then. The map lives as long as the program and
// its nodes do not move on insertion, so the returned reference stays valid when other sizes are
// added.
const SpikeMeshes& SpikeMeshesOfSize(Vec2 size) {
    static std::map<std::pair<float, float>, SpikeMeshes> built;
    auto [it, added] = built.try_emplace({size.x, size.y});
    if (added) it->second = {PlateMesh(size), SpikesMesh(size)};
    return it->second;
}

}  // namespace

void BuildSpikeTrap(GameObject& spot, Vec2 size, float every, float damage) {
    spot.SetTag(MyTags::SPIKE_TAG);
    const SpikeMeshes& meshes = SpikeMeshesOfSize(size);
    spot.AddComponent<MeshRenderer>(meshes.plate, MakeMaterial("Rezo/Lit", Color::white, "SpikePlate"));
    // Hidden under the floor, half out as the warning, fully out.
    auto mark = [&spot](const char* name, float y) -> Transform& {
        GameObject& o = GameObject::CreateChild(name, spot.transform());
        o.transform().SetLocalPosition({0, y, 0});
        return o.transform();
    };
    // The spikes' origin is at their base, so at -0.65 their 0.6 of height ends 0.05 below the
    // floor. At the middle mark, -0.36, the top 0.24 shows, and at 0 the whole length does.
    Transform& begin = mark("Begin", -kSpikeHeight - 0.05f);
    Transform& middle = mark("Middle", -kSpikeHeight * 0.6f);
    Transform& final = mark("Final", 0);

    // A sibling of the three marks and not their parent, so the marks stay put while the spikes
    // travel between them.
    GameObject& spikes = GameObject::CreateChild("Spikes", spot.transform());
    spikes.SetLayer(LayerMask::NameToLayer("Hazard"));
    // Copied as a world position, so it is right wherever the spot stands, provided the spot is
    // already in its place.
    spikes.transform().SetPosition(begin.position());
    // Not drawn while sunk (the trap shows them as they rise).
    spikes.AddComponent<MeshRenderer>(meshes.spikes, MakeMaterial("Rezo/Lit", Color::white, "Spikes")).SetEnabled(false);
    // Spans from the spikes' base to their tips over the whole trap, and moves with them. As a
    // trigger it does not block a body, and it starts disabled along with the renderer so that
    // sunken spikes hurt nobody.
    auto& sting = spikes.AddComponent<BoxCollider>(Vec3(size.x, kSpikeHeight, size.y), Vec3(0, kSpikeHeight / 2, 0));
    sting.SetIsTrigger(true);
    sting.SetEnabled(false);
    auto& trap = spikes.AddComponent<TrampaPinchos>();
    trap.damage = damage;
    trap.timeBtwApear = every;
    trap.begin = begin;
    trap.middle = middle;
    trap.final = final;
    // The component sits on the spikes' own object, so the transform it is told to move is its
    // own.
    trap.picos = spikes.transform();
    trap.coll = sting;
}

// Takes the inset off both sides of each axis. With an inset of 0.3, a side of 2 would become 1.4,
// while a side of 0.5 would go negative and is held at 0.2, so the box never vanishes or turns
// inside out.
Vec2 DamageZoneHurtSize(Vec2 size) {
    return {std::max(size.x - 2 * kAcidHurtInset, 0.2f), std::max(size.y - 2 * kAcidHurtInset, 0.2f)};
}

void BuildDamageZone(GameObject& spot, Vec2 size) {
    // A sunken pool behind a dark stone lip: a deep glowing green that brightens towards its
    // middle, foam along its edge and domes of bubbles breaking on the surface.
    const Color lip(0.12f, 0.13f, 0.11f), deep(0.18f, 0.75f, 0.08f), core(0.55f, 1.0f, 0.25f),
        foam(0.75f, 1.0f, 0.45f), bubble(0.85f, 1.0f, 0.55f);
    // The lip is laid outside `size`, so a 4 by 3 pool covers 4.44 by 3.44 of floor.
    const float l = 0.22f;  // the lip's width
    // The green layers are stacked with their tops at 0.04, 0.05 and 0.06: surfaces at the same
    // height would flicker against each other. All stay below the lip's top at 0.1, which makes
    // the pool look sunken.
    std::vector<MeshPart> parts = {
        {Primitives::Box({size.x + 2 * l, 0.1f, l}), {0, 0.05f, size.y / 2 + l / 2}, {0, 0, 0}, lip},
        {Primitives::Box({size.x + 2 * l, 0.1f, l}), {0, 0.05f, -size.y / 2 - l / 2}, {0, 0, 0}, lip},
        {Primitives::Box({l, 0.1f, size.y}), {size.x / 2 + l / 2, 0.05f, 0}, {0, 0, 0}, lip},
        {Primitives::Box({l, 0.1f, size.y}), {-size.x / 2 - l / 2, 0.05f, 0}, {0, 0, 0}, lip},
        {Primitives::Box({size.x, 0.04f, size.y}), {0, 0.02f, 0}, {0, 0, 0}, deep},
        {Primitives::Box({size.x * 0.72f, 0.04f, size.y * 0.72f}), {0, 0.03f, 0}, {0, 0, 0}, Mix(deep, core, 0.5f)},
        {Primitives::Box({size.x * 0.42f, 0.04f, size.y * 0.42f}), {0, 0.04f, 0}, {0, 0, 0}, core},
        {Primitives::Box({size.x, 0.02f, 0.12f}), {0, 0.05f, size.y / 2 - 0.06f}, {0, 0, 0}, foam},
        {Primitives::Box({size.x, 0.02f, 0.12f}), {0, 0.05f, -size.y / 2 + 0.06f}, {0, 0, 0}, foam},
        {Primitives::Box({0.12f, 0.02f, size.y}), {size.x / 2 - 0.06f, 0.05f, 0}, {0, 0, 0}, foam},
        {Primitives::Box({0.12f, 0.02f, size.y}), {-size.x / 2 + 0.06f, 0.05f, 0}, {0, 0, 0}, foam},
    };
    // Bubble domes scattered over the surface, the same for every pool of a size.
    const int domes = std::clamp(static_cast<int>(size.x * size.y * 1.5f), 4, 60);
    // A fixed start, so the sequence repeats from pool to pool. A shared random source here would
    // give pools of one size different meshes under the same name.
    uint32_t seed = 2166136261u;
    // A linear congruential step that relies on unsigned wrap-around. The upper 24 bits are kept,
    // as the low ones of such a generator repeat quickly, and they fit a float exactly, so the
    // result lies from 0 up to but not including 1.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // One and a half domes per square unit, within the limits above: a 4 by 3 pool gets 18.
    for (int i = 0; i < domes; ++i) {
        const float r = 0.07f + 0.13f * next();
        // The range shrinks by the dome's width and 0.2 more, so a dome of radius 0.2 in a pool 4
        // wide has its centre within 1.7 of the middle and stays 0.1 clear of the edge. The order
        // of the calls to `next` matters, since it decides the layout.
        const float x = (next() - 0.5f) * (size.x - 2 * r - 0.2f), z = (next() - 0.5f) * (size.y - 2 * r - 0.2f);
        parts.push_back({Primitives::Sphere(r, 8, 5), {x, 0.04f, z}, {0, 0, 0}, bubble});
    }
    spot.AddComponent<MeshRenderer>(BuildParts("AcidPool" + SizeKey(size), parts),
                                    MakeMaterial("Rezo/Unlit", Color::white, "AcidPool"))
        .castShadows = false;
    // Its sickly glow on the floor and walls around it.
    GameObject& glow = GameObject::CreateChild("AcidGlow", spot.transform());
    glow.transform().SetLocalPosition({0, 0.8f, 0});
    Light& light = glow.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Color(0.45f, 1.0f, 0.2f);
    // Grows with the longer side so the light reaches past the edge: a 4 by 3 pool gets 2 + 3 = 5.
    light.range = std::max(size.x, size.y) * 0.5f + 3;
    light.intensity = 1.6f;
    // Bubbles rising off the acid, so it reads as a hazard from across the room.
    GameObject& rising = GameObject::CreateChild("Bubbles", spot.transform());
    auto& bubbles = rising.AddComponent<ParticleSystem>();
    bubbles.loop = true;
    bubbles.playOnAwake = true;
    // Scales with the area to keep the density even: 18 a second for 4 by 3. With lifetimes of up
    // to 1.6 seconds that is at most about 29 alive, and the cap of 200 matters only for pools of
    // more than about 83 square units.
    bubbles.rateOverTime = 6 * size.x * size.y / 4;
    bubbles.maxParticles = 200;
    bubbles.shape = ParticleShape::Hemisphere;
    // Taken from the shorter side so that bubbles do not start outside a narrow pool; for 4 by 3
    // the radius is 1.35, within the half width of 1.5.
    bubbles.shapeRadius = 0.45f * std::min(size.x, size.y);
    bubbles.startLifetime = MinMax(0.8f, 1.6f);
    bubbles.startSpeed = MinMax(0.3f, 0.9f);
    bubbles.startSize = MinMax(0.14f, 0.34f);
    bubbles.startColor = Color(0.7f, 1, 0.4f, 1);
    bubbles.startColorAlt = Color(0.35f, 1, 0.15f, 0.9f);
    bubbles.colorOverLifeEnd = Color(1, 1, 1, 0);
    bubbles.sizeOverLifeEnd = 0.3f;
    bubbles.castShadows = false;
    bubbles.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "AcidBubbles"));

    // The hurting box sits inside the acid by a body's half width: the player is burnt once
    // their middle is over the acid, never for brushing past its lip.
    GameObject& zone = GameObject::CreateChild("Zone", spot.transform());
    zone.SetLayer(LayerMask::NameToLayer("Hazard"));
    const Vec2 hurt = DamageZoneHurtSize(size);
    // Raised by half its height, so it stands on the floor and reaches up to 1.2. It is a trigger,
    // so bodies can walk into the acid.
    zone.AddComponent<BoxCollider>(Vec3(hurt.x, 1.2f, hurt.y), Vec3(0, 0.6f, 0)).SetIsTrigger(true);
    zone.AddComponent<ZonaDaño>();
}

}  // namespace rezo
