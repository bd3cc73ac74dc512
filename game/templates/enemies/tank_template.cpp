/*
 * Puts together a slow, heavy ground enemy from three meshes that are built once and captured by
 * the template's function. The treads carry the main renderer, and the hull and cannon mirror it,
 * so a material change made on that one renderer shows on the whole vehicle. Unlike its siblings'
 * bodies, the solid collider lives on a child instead of the root. The behaviour comes last and is
 * given the renderer, its materials, that child and the life bar.
 */
#include "game/templates/enemies/tank_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_builder.h"
#include "game/enemies/enemy_tank_script.h"
#include "game/templates/enemies/enemy_parts.h"

namespace rezo {

TemplateRef TankTemplate() {
    const Color olive(0.42f, 0.46f, 0.22f), tread(0.14f, 0.14f, 0.13f), hazard(0.95f, 0.55f, 0.1f);
    const MeshRef treads = BuildParts("TankTreads", {
        {Primitives::Box({0.32f, 0.45f, 1.6f}), {-0.55f, 0.23f, 0}, {0, 0, 0}, tread},
        {Primitives::Box({0.32f, 0.45f, 1.6f}), {0.55f, 0.23f, 0}, {0, 0, 0}, tread},
    });
    // The hull's underside is at 0.4 and the treads' tops are at about 0.455, so they overlap
    // slightly and no gap shows between them.
    const MeshRef hull = BuildParts("TankHull", {
        {Primitives::Box({1.0f, 0.7f, 1.3f}), {0, 0.75f, 0}, {0, 0, 0}, olive},
        {Primitives::Box({0.9f, 0.08f, 0.16f}), {0, 1.12f, 0.5f}, {0, 0, 0}, hazard},  // stripe at the front
        {Primitives::Cylinder(0.38f, 0.35f, 6), {0, 1.27f, -0.1f}, {0, 0, 0}, olive},   // turret ring
    });
    // Built along +z from its own origin, which becomes the pivot where it joins the turret ring.
    // The 90 degree turn lays the cylinder down from z 0 to 0.8, with the muzzle block around its
    // end.
    const MeshRef cannon = BuildParts("TankCannon", {
        {Primitives::Cylinder(0.12f, 0.8f, 6), {0, 0, 0.4f}, {90, 0, 0}, tread},
        {Primitives::Box({0.3f, 0.3f, 0.14f}), {0, 0, 0.8f}, {0, 0, 0}, hazard},
    });
    return std::make_shared<Template>("Tank", [treads, hull, cannon](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Enemy"));
        root.SetTag("Enemy");
        Rigidbody& rigid = AddHoverBody(root, 8, 8);
        root.AddComponent<AudioSource>();
        AgentDef agentDef;
        // The agent starts still; the walking speed of 1.4 is given to the behaviour below
        // instead.
        agentDef.speed = 0;
        agentDef.radius = 0.55f;
        agentDef.height = 1.3f;
        // A gentle acceleration for its weight: getting from rest to 1.4 takes about 0.7 seconds.
        agentDef.acceleration = 2;
        root.AddComponent<NavMeshAgent>(agentDef);

        // The body's collider sits on its own child, the tank's hit box; it is narrower than the
        // hull so that a player pressed against the tank is within its touch, and as tall as a
        // robot so that shots fired level over the hull still strike it.
        GameObject& box = GameObject::CreateChild("HitBox", root.transform());
        // The collider is on this object and not on the root, so the enemy layer is set here as
        // well.
        box.SetLayer(LayerMask::NameToLayer("Enemy"));
        box.AddComponent<CapsuleCollider>(0.45f, 1.8f, CapsuleAxis::Y, Vec3(0, 0.9f, 0));

        MaterialRef standard = MakeMaterial("Rezo/Lit", Color::white, "TankStandard");
        GameObject& shape = GameObject::CreateChild("Body", root.transform());
        MeshRenderer& look = AddFlashingRenderer(shape, treads, standard, Color(1, 0.4f, 0.1f, 1), "Tank");
        GameObject& top = AddMirroredPart(shape, "Hull", {0, 0, 0}, hull, look);
        // A child of the hull, so it turns with the hull. Its pivot at z 0.1 lies inside the
        // turret ring, whose front reaches 0.28, which hides the cannon's open end.
        GameObject& gun = AddMirroredPart(top, "Cannon", {0, 1.3f, 0.1f}, cannon, look);
        (void)gun;

        Image* fill = nullptr;
        GameObject& hud = AddLifeBar(root, 2.0f, 1.5f, Color(0.95f, 0.6f, 0.15f, 1), fill);

        root.AddComponent<Animator>(AnimatorController::Get("tank"));
        auto& tank = root.AddComponent<EnemyTankScript>();
        tank.kind = EnemyKind::Tank;
        tank.rigid = rigid;
        tank.anim = root.GetComponent<Animator>();
        // Being a separate object, it can be switched off without switching off the root and the
        // behaviour on it.
        tank.hitBoxEnemy = box;
        // Thirty pistol shots, and none of them land while it rages.
        tank.life = 300;
        tank.speed = 1.4f;
        tank.damage = 30;
        tank.stopDistance = 14;
        tank.followDistance = 9;
        // One renderer is given in both roles, so changes made through either field land on the
        // treads and are mirrored by the hull and cannon.
        tank.enemyShape = look;
        tank.materialMain = look;
        // The very material the renderer was created with, so it can be put back after another
        // look.
        tank.standarMaterial = standard;
        tank.RageMaterial = MakeMaterial("Rezo/Lit", Color(1, 0.35f, 0.25f, 1), "TankRage");
        // The hull's olive again, written out by hand; change both together.
        tank.disolveMat = MakeMaterial("Rezo/Dissolve", Color(0.42f, 0.46f, 0.22f, 1), "TankDissolve");
        tank.WhatIsPlayer = LayerMask::GetMask("Player");
        tank.lifeHUDGO = hud;
        tank.fillDirection = *fill;
        tank.rageSound = SoundLibrary::Get("tank_rage");
    });
}

}  // namespace rezo
