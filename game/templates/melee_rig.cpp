/*
 * Equips a player object for melee by adding a CloseWeaponAtack and the objects it refers to: a
 * hit point, a worn and a drawn copy of the weapon, and a pool of sparks. The weapon is looked up
 * by name in the library, and its data sets the hit point, the look and where it is worn. The two
 * copies share one mesh and material; the worn one starts visible and the drawn one hidden.
 */
#include "game/templates/melee_rig.h"

#include "engine/audio/sound_library.h"
#include "engine/core/template.h"
#include "engine/math/vector_math.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/player/close_weapon.h"
#include "game/player/close_weapon_atack.h"
#include "game/player/player_movement.h"
#include "game/player/pull_controller.h"

namespace rezo {
namespace {

// Weapons longer than this ride on the back, shorter ones at the hip.
constexpr float kBackCarryLength = 1.25f;
// Enough sparks for the enemies one blow usually finds.
constexpr float kHitSparks = 4;

// One burst of 26 particles with no steady rate. Play on awake is off, so a pooled copy stays dark
// until it is played.
TemplateRef HitSparkTemplate() {
    return std::make_shared<Template>("MeleeSpark", [](GameObject& root) {
        auto& p = root.AddComponent<ParticleSystem>();
        p.loop = false;
        p.playOnAwake = false;
        p.duration = 0.1f;
        p.rateOverTime = 0;
        p.bursts = {{0, 26}};
        p.shape = ParticleShape::Sphere;
        p.shapeRadius = 0.25f;
        p.startLifetime = MinMax(0.15f, 0.4f);
        p.startSpeed = MinMax(3.0f, 8.0f);
        p.startSize = MinMax(0.08f, 0.22f);
        p.startColor = Color(1, 0.95f, 0.7f, 1);
        p.startColorAlt = Color(1, 0.6f, 0.2f, 1);
        p.drag = 4;
        p.sizeOverLifeEnd = 0.2f;
        p.colorOverLifeEnd = Color(1, 0.4f, 0.1f, 0);
        p.castShadows = false;
        p.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "MeleeSpark"));
    });
}

// Places a copy of the weapon in the parent's local space, so it follows that body part's pose.
GameObject& WeaponModel(const std::string& name, Transform& parent, const CloseWeapon& weapon, const Vec3& at,
                        const Quat& rotation) {
    GameObject& model = GameObject::CreateChild(name, parent);
    model.transform().SetLocalPosition(at);
    model.transform().SetLocalRotation(rotation);
    model.AddComponent<MeshRenderer>(weapon.mesh, weapon.material);
    return model;
}

}  // namespace

const std::vector<std::string>& PlayerMeleeWeaponNames() {
    static const std::vector<std::string> names = {"Katana", "Hammer"};
    return names;
}

CloseWeaponAtack& AddMeleeRig(GameObject& player, const std::string& weaponName) {
    // An empty name means the first entry, "Katana", so reordering PlayerMeleeWeaponNames()
    // changes the starting weapon.
    const std::string name = weaponName.empty() ? PlayerMeleeWeaponNames().front() : weaponName;
    const CloseWeapon* found = CloseWeaponLibrary().Find(name);
    // Thrown before anything is added, so an unknown name leaves the player object as it was.
    if (!found) throw ContentError(DataPath("melee"), "", "has no melee weapon \"" + name + "\"");
    const CloseWeapon& weapon = *found;

    auto& atack = player.AddComponent<CloseWeaponAtack>();
    // Stores a pointer to the library's entry and not a copy, so that entry has to outlive the
    // player.
    atack.weapon = &weapon;
    atack.Enemies = LayerMask::GetMask("Enemy");
    // The movement and the animator are looked up once, here, so both must already be on the
    // player when the rig is added.
    atack.player = player.GetComponent<PlayerMovement>();
    atack.anim = player.GetComponent<Animator>();
    atack.swingSound = SoundLibrary::Get("swing");

    GameObject& hitPos = GameObject::CreateChild("MeleeHitPos", player.transform());
    // The point hangs from the player and not from an arm, so the swing's pose does not shift
    // where the blow lands.
    hitPos.transform().SetLocalPosition(weapon.posCollision);
    atack.hitPos = hitPos.transform();

    // Worn: a long blade across the back, hilt over the right shoulder; anything shorter hangs
    // behind the right hip. The model's +y runs from the grip to the tip.
    Transform* body = player.transform().Find("Body");
    Transform& wearer = body ? *body : player.transform();
    // Length is the mesh's extent along y, the axis from grip to tip. The test is strict, so a
    // weapon of exactly 1.25 hangs at the hip, as does one without a mesh.
    const bool onBack = weapon.mesh && weapon.mesh->bounds().size().y > kBackCarryLength;
    // Turning by 145 degrees about z points the tip along about (-0.57, -0.82), down and to the
    // left, which lays the blade across the back from the right shoulder.
    atack.sheathedWeapon = onBack ? &WeaponModel("SheathedWeapon", wearer, weapon, {0.2f, 0.36f, -0.22f},
                                                 Euler({0, 0, 145}))
                                  : &WeaponModel("SheathedWeapon", wearer, weapon, {0.27f, -0.02f, -0.24f},
                                                 Euler({-15, 0, 165}));

    // Drawn: in the left hand, the blade running on from the arm, so the swing sweeps it round.
    Transform* arm = player.transform().Find("ArmL");
    // The half turn about z sends the model's +y to -y, so the blade carries on down the line of
    // the arm.
    GameObject& drawn = WeaponModel("DrawnWeapon", arm ? *arm : player.transform(), weapon, {0, -0.56f, 0.02f},
                                    Euler({0, 0, 180}));
    drawn.SetActive(false);
    atack.drawnWeapon = &drawn;

    GameObject& sparks = GameObject::CreateChild("MeleeHitEffects", player.transform());
    auto& pool = sparks.AddComponent<PullController>();
    pool.Particles = HitSparkTemplate();
    pool.numberOfParticles = kHitSparks;
    atack.hitEffects = &pool;
    return atack;
}

}  // namespace rezo
