/*
 * Builds the shared pieces of a boss by adding children and components to objects the caller owns.
 * BossPart and AddLook are the base the others stand on; AddBurst sets up a particle system from a
 * BurstDef, and AddGlow turns that same system into an endless stream. The explosion is a template
 * whose parts are made only when it is built, while the win orb is built straight into the object
 * given.
 */
#include "game/templates/bosses/boss_parts.h"

#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"

#include <memory>

namespace rezo {

GameObject& BossPart(GameObject& parent, const std::string& name, const Vec3& position, const Vec3& euler) {
    GameObject& part = GameObject::CreateChild(name, parent.transform());
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalRotation(Euler(euler));
    return part;
}

MeshRenderer& AddLook(GameObject& o, MeshRef mesh, MaterialRef material) {
    return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

ParticleSystem& AddBurst(GameObject& o, const BurstDef& def, const std::string& material) {
    auto& p = o.AddComponent<ParticleSystem>();
    p.loop = false;
    p.playOnAwake = false;
    p.duration = 0.2f;
    p.rateOverTime = 0;
    // The whole count comes out at time 0; with a rate of zero nothing follows it.
    p.bursts = {{0, def.count}};
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = def.radius;
    p.startLifetime = def.lifetime;
    p.startSpeed = def.speed;
    p.startSize = def.size;
    p.startColor = def.from;
    p.startColorAlt = def.to;
    p.colorOverLifeEnd = Color(1, 1, 1, 0);
    p.gravityModifier = def.gravity;
    p.drag = def.drag;
    p.sizeOverLifeEnd = def.sizeEnd;
    p.castShadows = false;
    p.SetSharedMaterial(MakeMaterial(def.alpha ? "Rezo/ParticleAlpha" : "Rezo/Particle", Color::white, material));
    return p;
}

// Starts from AddBurst and overrides what made it a one-shot. The bursts are cleared, so
// `def.count` has no effect here; `rate` and `maxParticles` set the amount.
ParticleSystem& AddGlow(GameObject& o, const BurstDef& def, float rate, int maxParticles, const std::string& material) {
    ParticleSystem& p = AddBurst(o, def, material);
    p.loop = true;
    p.playOnAwake = true;
    p.duration = 1;
    p.bursts.clear();
    p.rateOverTime = rate;
    p.maxParticles = maxParticles;
    return p;
}

TemplateRef BossExplosionTemplate(const std::string& name, Color fire, float scale) {
    // Captured by value, because the builder runs after this function has returned. `scale`
    // changes speeds, sizes and radii but not the counts: at 1.6 the flames fly at 6.4 to 16.
    return std::make_shared<Template>(name, [name, fire, scale](GameObject& root) {
        BurstDef flames;
        flames.count = 60;
        flames.lifetime = MinMax(0.5f, 1.1f);
        flames.speed = MinMax(4 * scale, 10 * scale);
        flames.size = MinMax(0.5f * scale, 1.2f * scale);
        flames.from = fire;
        flames.to = Color(1, 0.9f, 0.4f, 1);
        flames.radius = 1.2f * scale;
        flames.drag = 2;
        flames.sizeEnd = 0.3f;
        // AddBurst leaves the system waiting for Play; this makes the explosion start by itself.
        AddBurst(root, flames, name + "Fire").playOnAwake = true;
        GameObject& smokeObject = BossPart(root, "Smoke", {0, 0.5f, 0});
        BurstDef smoke;
        smoke.count = 30;
        smoke.lifetime = MinMax(1.2f, 2.2f);
        // Only the upper speed grows with `scale`, so a scale under a third would put the maximum
        // below the minimum.
        smoke.speed = MinMax(1, 3 * scale);
        smoke.size = MinMax(1.2f * scale, 2.2f * scale);
        smoke.from = Color(0.25f, 0.24f, 0.26f, 0.8f);
        smoke.to = Color(0.15f, 0.14f, 0.15f, 0.7f);
        smoke.radius = 1.5f * scale;
        smoke.gravity = -0.1f;
        smoke.drag = 1.5f;
        smoke.sizeEnd = 2;
        smoke.alpha = true;
        AddBurst(smokeObject, smoke, name + "Smoke").playOnAwake = true;
    });
}

void BuildWinOrb(GameObject& root) {
    root.SetTag("WinOrb");
    root.SetLayer(LayerMask::NameToLayer("Sensor"));
    root.AddComponent<SphereCollider>(1.1f).SetIsTrigger(true);
    // Kinematic and without gravity, so the orb hangs where it was placed.
    RigidbodyDef body;
    body.isKinematic = true;
    body.useGravity = false;
    root.AddComponent<Rigidbody>(body);
    AddLook(root, std::make_shared<Mesh>(Primitives::Sphere(0.55f, 20, 14)),
            MakeMaterial("Rezo/Unlit", Color(1.0f, 0.85f, 0.3f), "WinOrb"))
        .castShadows = false;
    GameObject& glow = BossPart(root, "Glow", {0, 0, 0});
    // The glow's sphere of radius 0.5 becomes 0.5 * 2.2 = 1.1, the radius of the trigger, so the
    // visible halo shows how far the touch reaches. Change the two together.
    glow.transform().SetLocalScale(Vec3(2.2f));
    AddLook(glow, std::make_shared<Mesh>(Primitives::Sphere(0.5f, 16, 10)),
            MakeMaterial("Rezo/Particle", Color(1.0f, 0.75f, 0.2f, 0.55f), "WinOrbGlow"))
        .castShadows = false;
    auto& light = root.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Color(1.0f, 0.8f, 0.35f);
    light.range = 9;
    light.intensity = 2.5f;
    BurstDef motes;
    motes.lifetime = MinMax(0.8f, 1.4f);
    motes.speed = MinMax(0.3f, 0.9f);
    motes.size = MinMax(0.12f, 0.25f);
    motes.from = Color(1, 0.9f, 0.5f, 0.9f);
    motes.to = Color(1, 0.6f, 0.2f, 0.9f);
    motes.radius = 1.2f;
    motes.gravity = -0.05f;
    // At 14 a second and at most 1.4 seconds of life, about 20 motes are alive at once, well under
    // the limit of 40.
    AddGlow(root, motes, 14, 40, "WinOrbMotes");
}

}  // namespace rezo
