/*
 * Assembles a weapon pickup from two indices, one for the gun and one for the bullet type. The
 * template's build function looks both up, derives a tint from the bullet's material, and uses it
 * for the ring, the orb's fallback material and the sparks. What can be taken hangs under one
 * display object, while the ring and the sparks hang under the root. ChangeWeapon on the root
 * receives the display, the effect and both indices last, once they exist.
 */
#include "game/templates/weapon_pickup_template.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/player/bullet.h"
#include "game/player/change_weapon.h"
#include "game/player/gun.h"
#include "game/player/weapons_move.h"
#include "game/templates/bullet_template.h"
#include "game/templates/gun_rig.h"

namespace rezo {
namespace {

// Centred 0.8 above the root, the trigger reaches from y = -0.1 to y = 1.7, so it dips slightly
// below the pickup's origin.
constexpr float kTriggerRadius = 0.9f;
// One full turn takes 4 seconds.
constexpr float kSpinSpeed = 90;  // degrees per second

}  // namespace

// With no loop, no start on awake and a zero rate, the effect stays quiet until something plays
// it, and its particles come from the single burst entry.
ParticleSystem& AddPickEffect(GameObject& o, Color color) {
    auto& p = o.AddComponent<ParticleSystem>();
    p.loop = false;
    p.playOnAwake = false;
    p.duration = 0.2f;
    p.rateOverTime = 0;
    p.bursts = {{0, 30}};
    p.shape = ParticleShape::Hemisphere;
    p.shapeRadius = 0.4f;
    p.startLifetime = MinMax(0.4f, 0.8f);
    p.startSpeed = MinMax(1.5f, 3.5f);
    p.startSize = MinMax(0.08f, 0.18f);
    p.startColor = color;
    p.startColorAlt = Color(1, 1, 1, 1);
    p.drag = 2;
    // The end colour has zero alpha, so sparks fade out instead of popping away.
    p.colorOverLifeEnd = Color(1, 1, 1, 0);
    p.castShadows = false;
    p.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "PickEffect"));
    return p;
}

// The definition is captured by value, so the template does not depend on the caller's object
// staying alive.
TemplateRef WeaponPickupTemplate(const WeaponPickupDef& def) {
    return std::make_shared<Template>("WeaponPickup", [def](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Item"));
        root.AddComponent<SphereCollider>(kTriggerRadius, Vec3(0, 0.8f, 0)).SetIsTrigger(true);
        auto& source = root.AddComponent<AudioSource>();
        source.clip = SoundLibrary::Get("pickup");

        const std::vector<std::string>& guns = PlayerGunNames();
        const std::vector<std::string>& types = PlayerBulletTypeNames();
        // The range is checked before indexing: with 4 names, -1 and 4 both give null, and the
        // pickup is then built without a gun model.
        const Gun* gun = def.actualWepon >= 0 && def.actualWepon < static_cast<int>(guns.size())
                             ? GunLibrary().Find(guns[def.actualWepon])
                             : nullptr;
        const Bullet* type = def.actualBullet >= 0 && def.actualBullet < static_cast<int>(types.size())
                                 ? BulletLibrary::Get().Find(types[def.actualBullet])
                                 : nullptr;
        // White stands in when the bullet type is not found or has no material.
        const Color tint = type && type->material ? type->material->color() : Color::white;

        // The ring on the floor stays; the display above it spins and shrinks away when taken.
        GameObject& ring = GameObject::CreateChild("Ring", root.transform());
        ring.transform().SetLocalPosition({0, 0.05f, 0});
        // A quarter turn about the right axis tips the torus to lie flat on the floor.
        ring.transform().SetLocalRotation(AngleAxis(90, Dir3::right));
        ring.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Torus(0.6f, 0.05f, 28, 6)),
                                        MakeMaterial("Rezo/Particle", tint, "PickupRing"))
            .castShadows = false;

        GameObject& display = GameObject::CreateChild("Display", root.transform());
        display.transform().SetLocalPosition({0, 0.9f, 0});
        display.AddComponent<WeaponsMove>().speedR = kSpinSpeed;
        if (gun) {
            GameObject& model = GameObject::CreateChild("Model", display.transform());
            model.transform().SetLocalScale(Vec3(1.6f));
            model.AddComponent<MeshRenderer>(gun->mesh, gun->material);
        }
        GameObject& orb = GameObject::CreateChild("BulletOrb", display.transform());
        orb.transform().SetLocalPosition({0, 0.45f, 0});
        orb.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Sphere(0.15f, 14, 10)),
                                       type ? type->material : MakeMaterial("Rezo/Lit", tint, "PickupOrb"));

        // The effect is a child of the root rather than of the display, so the display's shrinking
        // does not scale the sparks.
        GameObject& effect = GameObject::CreateChild("PickEffect", root.transform());
        effect.transform().SetLocalPosition({0, 0.5f, 0});
        ParticleSystem& pick = AddPickEffect(effect, tint);

        auto& change = root.AddComponent<ChangeWeapon>();
        change.weapon = display;
        change.Pickeffect = pick;
        change.actualWepon = def.actualWepon;
        change.actualBullet = def.actualBullet;
    });
}

}  // namespace rezo
