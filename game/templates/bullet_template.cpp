/*
 * Assembles projectiles and fills in the settings that make one the player's or an enemy's.
 * BulletTemplate wraps a definition in a recipe that builds the body, looks and child effects
 * first and then hands them to BulletBehavior, so that wiring has to come after them. The player
 * and enemy functions look their types up in BulletLibrary when the template is made, not when a
 * copy is built. The definition holds plain pointers to those entries, so they must outlive the
 * template.
 */
#include "game/templates/bullet_template.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/core/my_tags.h"
#include "game/player/bullet_behavior.h"
#include "game/player/pull_apart_bullet.h"

namespace rezo {
namespace {

// Emission over time is zero, so the whole puff is the 14 particles of the burst at time 0. It
// neither loops nor starts by itself: whoever holds the system has to play it. BulletTemplate
// finds the child again by its name, so the two must agree.
void AddImpact(GameObject& root, Color color) {
    GameObject& o = GameObject::CreateChild("Impact", root.transform());
    auto& p = o.AddComponent<ParticleSystem>();
    p.loop = false;
    p.playOnAwake = false;
    p.duration = 0.1f;
    p.rateOverTime = 0;
    p.bursts = {{0, 14}};
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.05f;
    p.startLifetime = MinMax(0.15f, 0.4f);
    p.startSpeed = MinMax(1.5f, 4.5f);
    p.startSize = MinMax(0.06f, 0.16f);
    p.startColor = color;
    p.startColorAlt = Color(1, 1, 0.85f, 1);
    p.drag = 3;
    p.sizeOverLifeEnd = 0.2f;
    p.colorOverLifeEnd = Color(1, 1, 1, 0);
    p.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "BulletImpact"));
}

// A type may have no material; white then stands in for its colour.
Color LookColor(const Bullet& b) { return b.material ? b.material->color() : Color::white; }

}  // namespace

TemplateRef BulletTemplate(const BulletTemplateDef& def) {
    // The recipe runs after this call has returned, when the caller's definition may be gone, so
    // it captures its own copy.
    BulletTemplateDef d = def;
    return std::make_shared<Template>(
        d.name,
        [d](GameObject& root) {
            // The type may be null: the copy then gets a hit radius of 0.1, no mesh or material
            // and a white trail, so each use below checks it.
            const Bullet* type = d.bullet;
            root.SetTag(d.playerBullet ? MyTags::BULLET_TAG : "Untagged");
            root.SetLayer(LayerMask::NameToLayer(d.playerBullet ? "PlayerBullet" : "EnemyBullet"));
            RigidbodyDef body;
            body.mass = 1;
            body.useGravity = false;  // the bullet applies its own fall (GravityBullet)
            body.constraints = RigidbodyConstraints::FreezeRotation;
            // Discrete contacts: the continuous sweep changes the velocity before the contact is
            // reported, which would spoil the bounce (it reflects the last step's velocity).
            body.collisionDetectionMode = CollisionDetectionMode::Discrete;
            root.AddComponent<Rigidbody>(body);
            root.AddComponent<SphereCollider>(type ? type->hitRadio : 0.1f);
            auto& look = root.AddComponent<MeshRenderer>(type ? type->mesh : nullptr, type ? type->material : nullptr);
            look.castShadows = false;

            auto& trail = root.AddComponent<TrailRenderer>();
            trail.time = type ? type->trail.time : 0.15f;
            trail.startWidth = type ? type->trail.startWidth : 0.12f;
            const Color tint = type && type->trailMaterial ? type->trailMaterial->color() : Color::white;
            trail.startColor = tint;
            // The same colour at zero alpha, so the tail fades out without shifting to another
            // hue.
            trail.endColor = Color(tint.r, tint.g, tint.b, 0);
            if (type) trail.SetSharedMaterial(type->trailMaterial);
            MaterialPropertyBlock strip;
            strip.SetFloat("_Shape", 1);
            trail.SetPropertyBlock(strip);

            // A soft glow around the bullet, shown only while it flies.
            GameObject& head = GameObject::CreateChild("Head", root.transform());
            // The head follows the hit radius: 0.1 gives a scale of 0.3, so a type with a bigger
            // collider also glows wider.
            const float glow = (type ? type->hitRadio : 0.1f) * 3.0f;
            head.transform().SetLocalScale(Vec3(glow));
            auto& headLook = head.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Sphere(0.5f, 12, 8)),
                                                             MakeMaterial("Rezo/Particle", type ? LookColor(*type) : Color::white, "BulletHead"));
            headLook.castShadows = false;
            AddImpact(root, type ? LookColor(*type) : Color::white);

            auto& behaviour = root.AddComponent<BulletBehavior>();
            behaviour.bullet = d.bullet;
            behaviour.trail = trail;
            behaviour.Enemies = d.Enemies;
            behaviour.pasivas = d.pasivas;
            behaviour.actualBullet = d.actualBullet;
            behaviour.headBullet = {Ref<GameObject>(head)};
            // AddImpact must have run by now, since its child is looked up by name and used at
            // once.
            behaviour.impactEffect = root.transform().Find("Impact")->gameObject().GetComponent<ParticleSystem>();
            // At the default ratio of 0 the component is left out altogether, as it is for
            // PlayerBulletTemplate.
            if (d.pullApart.ratio > 0) {
                auto& apart = root.AddComponent<PullApartBullet>();
                apart.bulletToApart = d.pullApart.bulletToApart;
                apart.ratio = d.pullApart.ratio;
                apart.speed = d.pullApart.speed;
            }
        },
        /*storedInactive=*/true);
}

const std::vector<std::string>& PlayerBulletTypeNames() {
    // Built on the first call and kept, so the returned reference stays valid. Basic is index 0
    // and Seeker 8; a new name belongs at the end, or the later indices shift.
    static const std::vector<std::string> names = {"Basic",  "Poison",   "Vampire", "Frost", "Flame",
                                                   "Shock",  "Ricochet", "Mortar",  "Seeker"};
    return names;
}

std::vector<Bullet*> PlayerBulletTypes() {
    std::vector<Bullet*> out;
    for (const std::string& name : PlayerBulletTypeNames()) out.push_back(&BulletLibrary::Get().Require(name));
    return out;
}

TemplateRef PlayerBulletTemplate(const std::string& bulletAsset) {
    BulletTemplateDef def;
    def.name = "PlayerBullet";
    def.bullet = &BulletLibrary::Get().Require(bulletAsset);
    // The gun's own asset is set apart from this list and need not be in it.
    def.actualBullet = PlayerBulletTypes();
    def.playerBullet = true;
    def.Enemies = LayerMask::GetMask("Enemy", "Boss");
    return BulletTemplate(def);
}

TemplateRef EnemyBulletTemplate(const std::string& bulletType) {
    BulletTemplateDef def;
    def.name = "EnemyBullet";
    def.bullet = &BulletLibrary::Get().Require(bulletType);
    def.actualBullet = {def.bullet};
    def.playerBullet = false;
    // A burst leaves the muzzle together: its bullets fan out instead of flying as one clump.
    def.pullApart.bulletToApart = LayerMask::GetMask("EnemyBullet");
    def.pullApart.ratio = kEnemyBulletSpacing;
    def.pullApart.speed = kEnemyBulletSpread;
    return BulletTemplate(def);
}

}  // namespace rezo
