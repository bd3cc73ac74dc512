/*
 * Prepares the turret's meshes and bullet template up front, then returns a template whose builder
 * assembles one turret on the root object it is given. The builder captures those refs by value,
 * so turrets made from one template share them, while child objects and the life bar are made for
 * each root. Parts come first and the behaviour last, because its fields are filled with the parts
 * already built.
 */
#include "game/templates/enemies/turret_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector_math.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_builder.h"
#include "game/enemies/enemy_turret_behavior.h"
#include "game/templates/bullet_template.h"
#include "game/templates/enemies/enemy_parts.h"

namespace rezo {

TemplateRef TurretTemplate() {
    const Color yellow(0.92f, 0.75f, 0.12f), black(0.1f, 0.1f, 0.11f), lens(1, 0.2f, 0.1f);
    // The stacked parts overlap to leave no gap: the column, 0.8 high around 0.65, ends at 1.05,
    // while the head, radius 0.42 around 1.35, starts at 0.93.
    const MeshRef base = BuildParts("TurretBase", {
        {Primitives::Cylinder(0.6f, 0.25f, 8), {0, 0.12f, 0}, {0, 0, 0}, black},
        {Primitives::Cylinder(0.38f, 0.8f, 8), {0, 0.65f, 0}, {0, 0, 0}, yellow},
    });
    const MeshRef ring = BuildParts("TurretRing", {
        {Primitives::Box({0.9f, 0.08f, 0.12f}), {0, 0, 0}, {0, 0, 0}, black},
        {Primitives::Box({0.12f, 0.08f, 0.9f}), {0, 0, 0}, {0, 0, 0}, black},
    });
    const MeshRef head = BuildParts("TurretHead", {
        {Primitives::Sphere(0.42f, 8, 4), {0, 0, 0}, {0, 0, 0}, yellow},
        {Primitives::Box({0.3f, 0.12f, 0.06f}), {0, 0.08f, 0.38f}, {0, 0, 0}, lens},
    });
    // Turned 90 degrees about x to lie along z, the side the lens is on. Being 0.8 long around
    // 0.6, they run from 0.2, inside the head, to 1.0.
    const MeshRef barrels = BuildParts("TurretBarrels", {
        {Primitives::Cylinder(0.07f, 0.8f, 6), {-0.15f, 0, 0.6f}, {90, 0, 0}, black},
        {Primitives::Cylinder(0.07f, 0.8f, 6), {0.15f, 0, 0.6f}, {90, 0, 0}, black},
    });
    const TemplateRef heavy = EnemyBulletTemplate("EnemyHeavy");
    return std::make_shared<Template>("Turret", [base, ring, head, barrels, heavy](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Enemy"));
        root.SetTag("Enemy");
        root.AddComponent<CapsuleCollider>(0.5f, 1.9f, CapsuleAxis::Y, Vec3(0, 0.95f, 0));
        root.AddComponent<AudioSource>();

        MaterialRef standard = MakeMaterial("Rezo/Lit", Color::white, "TurretStandard");
        GameObject& stand = GameObject::CreateChild("Base", root.transform());
        MeshRenderer& look = AddFlashingRenderer(stand, base, standard, Color(1, 0.9f, 0.3f, 1), "Turret");
        AddMirroredPart(stand, "Ring", {0, 0.27f, 0}, ring, look);
        GameObject& top = AddMirroredPart(root, "Head", {0, 1.35f, 0}, head, look);
        GameObject& guns = AddMirroredPart(top, "Barrels", {0, 0, 0}, barrels, look);
        GameObject& muzzle = GameObject::CreateChild("FirePoint", top.transform());
        // Midway between the barrels and 0.1 past their ends at 1.0. As a child of the head it
        // turns with it.
        muzzle.transform().SetLocalPosition({0, 0, 1.1f});
        (void)guns;

        // AddLifeBar sets this pointer, which is dereferenced for fillDirection below, so the bar
        // has to be built first.
        Image* fill = nullptr;
        GameObject& hud = AddLifeBar(root, 2.1f, 1.1f, Color(0.95f, 0.8f, 0.15f, 1), fill);

        root.AddComponent<Animator>(AnimatorController::Get("turret"));
        auto& turret = root.AddComponent<EnemyTurretBehavior>();
        turret.kind = EnemyKind::Turret;
        turret.anim = root.GetComponent<Animator>();
        turret.hitBoxEnemy = root;
        turret.hurtEffect = AddBreakdownEffect(root, 1.3f, Color(1, 0.9f, 0.3f, 1));
        // Twelve pistol shots; it does not move, so it must be worth dodging around.
        turret.life = 120;
        turret.followTarget = true;
        turret.startTimeBtwShoot = 1.6f;
        turret.timeBtwShoot = 1.6f;
        turret.firePoint = muzzle.transform();
        turret.bullet = heavy;
        turret.enemyShape = look;
        // The base's renderer and the very material it was given above; keep the two in step.
        turret.standarMaterial = standard;
        turret.WhatIsPlayer = LayerMask::GetMask("Player");
        turret.WhatIsEnemy = LayerMask::GetMask("Enemy");
        turret.disolveMat = MakeMaterial("Rezo/Dissolve", Color(0.92f, 0.75f, 0.12f, 1), "TurretDissolve");
        turret.lifeHUD = hud;
        // Only the head turns, taking barrels and fire point along; the base and its ring stay
        // put.
        turret.objectRotate = top;
        turret.fillDirection = *fill;
    });
}

}  // namespace rezo
