/*
 * Describes the arm enemy: a fixed mount with a jointed arm that fires bolts from its claw and
 * sweeps the floor around its base. Meshes and the bolt template are prepared once, then a recipe
 * assembles the object tree from them. The joints are nested, shoulder to elbow to claw, so
 * turning one carries everything beyond it. EnemyArm is added near the end, because it is handed
 * references to nearly every piece built before it.
 */
#include "game/templates/enemies/arm_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_builder.h"
#include "game/enemies/arm_damage.h"
#include "game/enemies/enemy_arm.h"
#include "game/templates/bullet_template.h"
#include "game/templates/enemies/enemy_parts.h"

namespace rezo {

// The recipe captures the meshes and the bolt by value, so they outlive this call and are shared
// by whatever it builds. Materials are asked for inside the recipe, each time it runs.
TemplateRef ArmTemplate() {
    const Color steel(0.3f, 0.42f, 0.62f), dark(0.12f, 0.14f, 0.2f), cyan(0.3f, 0.95f, 1.0f);
    const MeshRef mount = BuildParts("ArmMount", {
        {Primitives::Cylinder(0.75f, 0.3f, 5), {0, 0.15f, 0}, {0, 0, 0}, dark},
        {Primitives::Cylinder(0.35f, 0.9f, 5), {0, 0.75f, 0}, {0, 0, 0}, steel},
    });
    // Each limb starts at its own joint and runs along +Z. This bar is 0.9 long and centred at
    // 0.45, so it ends at 0.9, just where the elbow is attached; the forearm does the same with
    // 0.8 for the claw. Change a length and its joint offset together.
    const MeshRef upper = BuildParts("ArmUpper", {
        {Primitives::Sphere(0.26f, 6, 4), {0, 0, 0}, {0, 0, 0}, dark},
        {Primitives::Box({0.22f, 0.22f, 0.9f}), {0, 0, 0.45f}, {0, 0, 0}, steel},
    });
    const MeshRef fore = BuildParts("ArmFore", {
        {Primitives::Sphere(0.2f, 6, 4), {0, 0, 0}, {0, 0, 0}, dark},
        {Primitives::Box({0.18f, 0.18f, 0.8f}), {0, 0, 0.4f}, {0, 0, 0}, steel},
    });
    // Yaws of -20 on the left and 20 on the right turn the prongs' tips outwards, so the claw
    // stands open.
    const MeshRef claw = BuildParts("ArmClaw", {
        {Primitives::Box({0.1f, 0.08f, 0.4f}), {-0.12f, 0, 0.18f}, {0, -20, 0}, cyan},
        {Primitives::Box({0.1f, 0.08f, 0.4f}), {0.12f, 0, 0.18f}, {0, 20, 0}, cyan},
    });
    const MeshRef wave = BuildParts("ArmSweep", {{Primitives::Torus(1.6f, 0.08f, 16, 4), {0, 0, 0}, {0, 0, 0}, cyan}});
    const TemplateRef bolt = EnemyBulletTemplate("ArmBolt");
    return std::make_shared<Template>("Arm", [mount, upper, fore, claw, wave, bolt](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Enemy"));
        root.SetTag("Enemy");
        // Centred at half its height, so the capsule stands on the floor and reaches 2 m, above
        // the shoulder at 1.3.
        auto& collider = root.AddComponent<CapsuleCollider>(0.6f, 2.0f, CapsuleAxis::Y, Vec3(0, 1.0f, 0));

        MaterialRef standard = MakeMaterial("Rezo/Lit", Color::white, "ArmStandard");
        GameObject& base = GameObject::CreateChild("Base", root.transform());
        MeshRenderer& look = AddFlashingRenderer(base, mount, standard, Color(0.4f, 0.9f, 1, 1), "Arm");
        GameObject& shoulder = AddMirroredPart(root, "Shoulder", {0, 1.3f, 0}, upper, look);
        GameObject& elbow = AddMirroredPart(shoulder, "Elbow", {0, 0, 0.9f}, fore, look);
        GameObject& pincer = AddMirroredPart(elbow, "Claw", {0, 0, 0.8f}, claw, look);
        // A child of the claw, so the muzzle follows the arm's aim. With the arm straight it is
        // 0.9 + 0.8 + 0.35 = 2.05 m from the shoulder.
        GameObject& muzzle = GameObject::CreateChild("FirePoint", pincer.transform());
        muzzle.transform().SetLocalPosition({0, 0, 0.35f});

        GameObject& glow = GameObject::CreateChild("Charge", pincer.transform());
        glow.transform().SetLocalPosition({0, 0, 0.3f});
        auto& charge = glow.AddComponent<ParticleSystem>();
        // Neither looping nor starting by itself, the effect waits to be played; one run gives
        // about 40 * 0.9 = 36 motes.
        charge.loop = false;
        charge.playOnAwake = false;
        charge.duration = 0.9f;
        charge.rateOverTime = 40;
        charge.shape = ParticleShape::Sphere;
        charge.shapeRadius = 0.5f;
        charge.startLifetime = MinMax(0.25f, 0.4f);
        charge.startSpeed = MinMax(-2.0f, -1.2f);  // drawn in towards the claw
        charge.startSize = MinMax(0.05f, 0.12f);
        charge.startColor = Color(0.4f, 1, 1, 1);
        charge.startColorAlt = Color(0.8f, 1, 1, 1);
        charge.colorOverLifeEnd = Color(1, 1, 1, 0);
        charge.castShadows = false;
        charge.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "ArmCharge"));
        glow.AddComponent<AudioSource>().clip = SoundLibrary::Get("arm_charge");

        // The base's sweep: a ring of light along the floor, live for a tenth of a second.
        GameObject& sweep = GameObject::CreateChild("Sweep", root.transform());
        RigidbodyDef kinematic;
        // The sweep has a body of its own that gravity and collisions do not move, so it stays at
        // the arm's foot.
        kinematic.isKinematic = true;
        kinematic.useGravity = false;
        sweep.AddComponent<Rigidbody>(kinematic);
        GameObject& box = GameObject::CreateChild("HitBox", sweep.transform());
        box.transform().SetLocalPosition({0, 0.3f, 0});
        // The hit volume is a hazard, unlike the root, which is on the enemy layer to be shot at.
        box.SetLayer(LayerMask::NameToLayer("Hazard"));
        // The ring's outer edge is at 1.6 + 0.08 = 1.68 m, so the light shows almost exactly how
        // far the 1.7 m hit sphere reaches.
        box.AddComponent<SphereCollider>(1.7f).SetIsTrigger(true);
        box.AddComponent<MeshRenderer>(wave, MakeMaterial("Rezo/Unlit", Color::white, "ArmSweepGlow")).castShadows = false;
        box.SetActive(false);
        auto& blow = sweep.AddComponent<ArmDamage>();
        blow.hitBox = box;
        blow.damage = 60;
        // Both the sweep and its box start inactive, and the box takes effect only when both are
        // switched on.
        sweep.SetActive(false);

        Image* fill = nullptr;
        // Fills in the pointer passed last, so it has to run before fillDirection is set from it
        // at the end.
        GameObject& hud = AddLifeBar(root, 2.6f, 1.1f, Color(0.35f, 0.85f, 1, 1), fill);
        hud.SetActive(false);  // shown a moment after the arm starts

        // Added before EnemyArm is wired up, because the anim reference is fetched from the root
        // just below.
        root.AddComponent<Animator>(AnimatorController::Get("arm"));
        auto& arm = root.AddComponent<EnemyArm>();
        arm.kind = EnemyKind::Arm;
        arm.anim = root.GetComponent<Animator>();
        arm.ikFollow = elbow;
        // Eighteen pistol shots; its designer sets the full life, which the arm copies to life.
        arm.totalLife = 180;
        arm.startTimeBtwShoot = 2;
        arm.timeBtwShoot = 2;
        arm.firePoint = muzzle.transform();
        arm.bullet = bolt;
        arm.chargeEffect = charge;
        arm.lifeHUDGO = hud;
        // The same colour as the steel parts, so the arm does not change hue when it starts to
        // dissolve.
        arm.disolveMat = MakeMaterial("Rezo/Dissolve", Color(0.3f, 0.42f, 0.62f, 1), "ArmDissolve");
        arm.materialMain = look;
        // The material the base was built with, kept so that the normal look can be put back after
        // another has replaced it.
        arm.standarMaterial = standard;
        arm.m_Collider = collider;
        arm.sweep = sweep;
        arm.fillDirection = *fill;
    });
}

}  // namespace rezo
