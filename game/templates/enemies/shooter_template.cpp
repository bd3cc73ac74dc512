/*
 * Assembles a ground enemy that shoots: two meshes and a bullet template are made once and
 * captured, and the template's function fits them onto a root object. The root holds the
 * rigidbody, capsule and navigation agent, and a child holds the drawn body with the gun beneath
 * it. Two marker transforms serve the shots, one that moves with the gun and one fixed to the
 * root. The behaviour is added last, as it receives the renderer, markers, hit burst and life bar
 * made earlier.
 */
#include "game/templates/enemies/shooter_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "game/enemies/enemy_shoot_behavior.h"
#include "game/templates/bullet_template.h"
#include "game/templates/enemies/enemy_parts.h"

namespace rezo {

TemplateRef ShooterTemplate() {
    const Color teal(0.15f, 0.62f, 0.58f), dark(0.12f, 0.2f, 0.22f), visor(0.7f, 1.0f, 0.3f), gun(0.3f, 0.32f, 0.34f);
    const MeshRef body = BuildParts("ShooterBody", {
        {Primitives::Cylinder(0.36f, 0.8f, 6), {0, 1.05f, 0}, {0, 0, 0}, teal},       // torso
        {Primitives::Sphere(0.24f, 6, 4), {0, 1.62f, 0}, {0, 0, 0}, teal},            // head
        {Primitives::Box({0.34f, 0.09f, 0.08f}), {0, 1.64f, 0.2f}, {0, 0, 0}, visor}, // visor
        {Primitives::Cylinder(0.3f, 0.2f, 6), {0, 0.6f, 0}, {0, 0, 0}, dark},         // waist
        {Primitives::Box({0.16f, 0.5f, 0.2f}), {-0.15f, 0.25f, 0}, {0, 0, 0}, dark},
        {Primitives::Box({0.16f, 0.5f, 0.2f}), {0.15f, 0.25f, 0}, {0, 0, 0}, dark},
        {Primitives::Box({0.5f, 0.1f, 0.3f}), {0, 1.45f, -0.05f}, {0, 0, 0}, dark},   // shoulders
    });
    // Modelled along +z from the grip, apart from the body so that it can move on its own. The
    // barrel is a cylinder laid down by the 90 degree turn, running from z 0.3 to 1.0, and the
    // stock box ends at 0.35, so the two overlap without a gap.
    const MeshRef rifle = BuildParts("ShooterGun", {
        {Primitives::Box({0.14f, 0.16f, 0.5f}), {0, 0, 0.1f}, {0, 0, 0}, gun},
        {Primitives::Cylinder(0.05f, 0.7f, 6), {0, 0.02f, 0.65f}, {90, 0, 0}, dark},
        {Primitives::Box({0.06f, 0.06f, 0.06f}), {0, 0.02f, 1.0f}, {0, 0, 0}, visor},
    });
    // Made outside the function below, so the shooters of this template all refer to the same
    // bullet template.
    const TemplateRef orb = EnemyBulletTemplate("EnemyOrb");
    return std::make_shared<Template>("Shooter", [body, rifle, orb](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Enemy"));
        root.SetTag("Enemy");
        Rigidbody& rigid = AddHoverBody(root, 1.5f, 6);
        root.AddComponent<CapsuleCollider>(0.4f, 1.8f, CapsuleAxis::Y, Vec3(0, 0.9f, 0));
        AgentDef agentDef;
        // The same value as `shooter.speed` below; keep the two in step.
        agentDef.speed = 2.5f;
        agentDef.radius = 0.4f;
        agentDef.height = 1.8f;
        // It faces the player itself, and backs away still facing them.
        agentDef.updateRotation = false;
        root.AddComponent<NavMeshAgent>(agentDef);
        root.AddComponent<AudioSource>();

        MaterialRef standard = MakeMaterial("Rezo/Lit", Color::white, "ShooterStandard");
        GameObject& shape = GameObject::CreateChild("Body", root.transform());
        MeshRenderer& look = AddFlashingRenderer(shape, body, standard, Color(0.6f, 1, 0.8f, 1), "Shooter");
        // Mirrors the body's renderer, so the gun changes look along with it.
        GameObject& gun = AddMirroredPart(shape, "Gun", {0.3f, 1.15f, 0.15f}, rifle, look);
        GameObject& muzzle = GameObject::CreateChild("FirePoint", gun.transform());
        // The gun's tip cube ends at 1.03, so shots leave just in front of it at 1.05, on the
        // barrel's axis at height 0.02.
        muzzle.transform().SetLocalPosition({0, 0.02f, 1.05f});
        // The shots' heading, on the root where no clip moves it.
        GameObject& aim = GameObject::CreateChild("AimPoint", root.transform());
        // The barrel's axis at rest, seen from the root: the gun's place (0.3, 1.15, 0.15) plus
        // the barrel's 0.02 of height. If the gun is moved, this has to be moved with it or the
        // heading will no longer line up with the barrel.
        aim.transform().SetLocalPosition({0.3f, 1.17f, 0.15f});


        Image* fill = nullptr;
        GameObject& hud = AddLifeBar(root, 2.15f, 1.0f, Color(0.2f, 0.9f, 0.75f, 1), fill);
        // Hung on the root at chest height rather than on the body, so moving the body child does
        // not carry the burst along.
        GameObject& hitFx = GameObject::CreateChild("HitBurst", root.transform());
        hitFx.transform().SetLocalPosition({0, 1.1f, 0});
        ParticleSystem& burst = AddBurst(hitFx, 12, MinMax(0.15f, 0.35f), MinMax(2, 4), MinMax(0.05f, 0.12f),
                                         Color(0.6f, 1, 0.8f, 1), Color(0.2f, 0.8f, 0.7f, 1), "ShooterHit");
        (void)hud;

        root.AddComponent<Animator>(AnimatorController::Get("shooter"));
        auto& shooter = root.AddComponent<EnemyShootBehavior>();
        shooter.kind = EnemyKind::Shooter;
        shooter.rigid = rigid;
        shooter.anim = root.GetComponent<Animator>();
        shooter.hurtEffect = burst;
        // Eight pistol shots: frailer than a robot, dangerous from afar.
        shooter.life = 80;
        shooter.speed = 2.5f;
        shooter.stopDistance = 9;
        shooter.retreadDistance = 4.5f;
        shooter.startTimeBtwShoot = 1.2f;
        shooter.timeBtwShoot = 1.0f;
        // Both markers are transforms of live children, so what the behaviour reads from them
        // follows the shooter as it moves and turns.
        shooter.firePoint = muzzle.transform();
        shooter.aimPoint = aim.transform();
        shooter.bullet = orb;
        FitStatusEffects(shooter, root, look, "Shooter", standard);
        FitHitAndDropSounds(shooter);
        shooter.fillDirection = *fill;
    });
}

}  // namespace rezo
