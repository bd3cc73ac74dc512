#include "game/templates/robot_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_mirror.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

#include "game/enemies/enemy_robot_behavior.h"
#include "game/enemies/hit_box_enemy.h"

namespace rezo {
namespace {

MeshRef RobotBodyMesh() {
    static const MeshRef mesh = [] {
        const Color steel(0.55f, 0.58f, 0.62f), dark(0.22f, 0.24f, 0.28f), eye(1.0f, 0.25f, 0.15f);
        MeshBuilder b;
        b.Append(Primitives::Box({0.8f, 0.7f, 0.5f}), TRS({0, 1.05f, 0}, kIdentity, Vec3(1)),
                 steel);  // chest
        b.Append(Primitives::Box({0.5f, 0.35f, 0.4f}), TRS({0, 1.6f, 0}, kIdentity, Vec3(1)), steel);  // head
        b.Append(Primitives::Box({0.36f, 0.08f, 0.05f}), TRS({0, 1.63f, 0.21f}, kIdentity, Vec3(1)), eye);
        b.Append(Primitives::Box({0.6f, 0.2f, 0.4f}), TRS({0, 0.62f, 0}, kIdentity, Vec3(1)), dark);  // hips
        b.Append(Primitives::Box({0.2f, 0.55f, 0.25f}), TRS({-0.18f, 0.27f, 0}, kIdentity, Vec3(1)), dark);
        b.Append(Primitives::Box({0.2f, 0.55f, 0.25f}), TRS({0.18f, 0.27f, 0}, kIdentity, Vec3(1)), dark);
        b.Append(Primitives::Box({0.18f, 0.6f, 0.2f}), TRS({-0.52f, 1.0f, 0}, kIdentity, Vec3(1)), dark);
        return b.BuildShared("Robot");
    }();
    return mesh;
}

MeshRef RobotArmMesh() {
    static const MeshRef mesh = [] {
        MeshBuilder b;
        b.Append(Primitives::Box({0.18f, 0.6f, 0.2f}), TRS({0, -0.3f, 0}, kIdentity, Vec3(1)),
                 Color(0.22f, 0.24f, 0.28f));
        b.Append(Primitives::Box({0.26f, 0.22f, 0.3f}), TRS({0, -0.68f, 0}, kIdentity, Vec3(1)),
                 Color(0.8f, 0.6f, 0.1f));
        return b.BuildShared("RobotArm");
    }();
    return mesh;
}

// A one-shot burst of soft dots from a small sphere, fading as they fly.
ParticleSystem& AddBurst(GameObject& o, int count, MinMax lifetime, MinMax speed, MinMax size, Color from,
                         Color to, const char* materialName) {
    auto& p = o.AddComponent<ParticleSystem>();
    p.loop = false;
    p.playOnAwake = false;
    p.duration = 0.2f;
    p.rateOverTime = 0;
    p.bursts = {{0, count}};
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.25f;
    p.startLifetime = lifetime;
    p.startSpeed = speed;
    p.startSize = size;
    p.startColor = from;
    p.startColorAlt = to;
    p.colorOverLifeEnd = Color(1, 1, 1, 0);
    p.castShadows = false;
    p.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, materialName));
    return p;
}

// The robot's breakdown at death: sparks thrown out of the chest, then a slower puff of smoke
// (a child system, so one Play starts both).
ParticleSystem& AddDeathEffect(GameObject& root) {
    GameObject& sparksObject = GameObject::CreateChild("DeathSparks", root.transform());
    sparksObject.transform().SetLocalPosition({0, 1.1f, 0});
    ParticleSystem& sparks =
        AddBurst(sparksObject, 36, MinMax(0.25f, 0.6f), MinMax(3.0f, 7.0f), MinMax(0.06f, 0.16f),
                 Color(1, 0.85f, 0.3f, 1), Color(1, 0.45f, 0.1f, 1), "RobotSparks");
    sparks.gravityModifier = 0.8f;
    sparks.drag = 1.5f;
    sparks.sizeOverLifeEnd = 0.3f;
    GameObject& smokeObject = GameObject::CreateChild("DeathSmoke", sparksObject.transform());
    ParticleSystem& smoke =
        AddBurst(smokeObject, 14, MinMax(0.6f, 1.1f), MinMax(0.4f, 1.2f), MinMax(0.35f, 0.6f),
                 Color(0.35f, 0.36f, 0.4f, 0.8f), Color(0.2f, 0.2f, 0.22f, 0.7f), "RobotSmoke");
    smoke.gravityModifier = -0.15f;  // drifts up
    smoke.drag = 2;
    smoke.sizeOverLifeEnd = 1.8f;
    return sparks;
}

}  // namespace

TemplateRef RobotTemplate() {
    return std::make_shared<Template>("Robot", [](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Enemy"));
        root.SetTag("Enemy");

        RigidbodyDef bodyDef;
        bodyDef.mass = 2;
        // The body hovers (its height is held) and so has no floor friction: drag lets a push or
        // a bullet's blow die out within a metre or two instead of sliding it across the room.
        bodyDef.drag = 6;
        auto& body = root.AddComponent<Rigidbody>(bodyDef);
        body.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
        root.AddComponent<CapsuleCollider>(0.45f, 1.8f, CapsuleAxis::Y, Vec3(0, 0.9f, 0));
        AgentDef agentDef;
        // Still until its AI first sends it after the player: the entry animation plays where
        // the robot appeared.
        agentDef.speed = 0;
        agentDef.radius = 0.45f;
        agentDef.height = 1.8f;
        root.AddComponent<NavMeshAgent>(agentDef);
        root.AddComponent<AudioSource>();

        // Slot 0 is the look the effects swap; slot 1 carries the hurt flash.
        MaterialRef standard = MakeMaterial("Rezo/Lit", Color::white, "RobotStandard");
        MaterialRef flash = MakeMaterial("Rezo/RimGlow", Color(1, 0.3f, 0.2f, 1), "RobotFlash");
        flash->SetFloat("_FresnelPower", 0);
        GameObject& shape = GameObject::CreateChild("Body", root.transform());
        auto& look = shape.AddComponent<MeshRenderer>(RobotBodyMesh(), standard);
        look.SetSharedMaterials({standard, flash});
        GameObject& arm = GameObject::CreateChild("ArmR", shape.transform());
        arm.transform().SetLocalPosition({0.52f, 1.3f, 0});
        arm.AddComponent<MeshRenderer>(RobotArmMesh(), standard);
        // The arm wears whatever the body wears: effect colours, the hurt flash, the dissolve.
        arm.AddComponent<MaterialMirror>().source = look;

        GameObject& strike = GameObject::CreateChild("HitBox", root.transform());
        strike.transform().SetLocalPosition({0, 1.0f, 0.7f});
        strike.SetLayer(LayerMask::NameToLayer("Hazard"));
        // On the hazards' layer, which touches the player and every enemy; enemies' overlap
        // searches (the electric chain, homing bullets) look on the enemy layer and miss it.
        strike.AddComponent<BoxCollider>(Vec3(0.8f, 0.8f, 0.8f)).SetIsTrigger(true);
        // A blow a little lighter than running into the robot's body (125).
        strike.AddComponent<HitBoxEnemy>().damage = 100;
        strike.SetActive(false);

        GameObject& spark = GameObject::CreateChild("ElectricLine", root.transform());
        auto& line = spark.AddComponent<LineRenderer>();
        line.SetSharedMaterial(MakeMaterial("Rezo/Unlit", Color(0.6f, 0.85f, 1, 1), "RobotElectric"));
        line.SetPositionCount(1);

        // The life bar floats over the head on a small world-space canvas.
        GameObject& hud = GameObject::CreateChild("LifeHUD", root.transform());
        hud.transform().SetLocalPosition({0, 2.2f, 0});
        auto& hudRect = hud.AddComponent<RectTransform>();
        hudRect.sizeDelta = Vec2(1.2f, 0.14f);
        hud.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
        UiBuilder::CreateImage("Back", hudRect, Vec2(0.5f), Vec2(0), Vec2(1.2f, 0.14f),
                               Color(0.1f, 0.1f, 0.1f, 0.8f));
        Image& fill = UiBuilder::CreateImage("Fill", hudRect, Vec2(0.5f), Vec2(0), Vec2(1.14f, 0.09f),
                                             Color(0.9f, 0.2f, 0.15f, 1));
        fill.type = Image::Type::Filled;
        fill.fillMethod = Image::FillMethod::Horizontal;

        root.AddComponent<Animator>(AnimatorController::Get("robot"));

        auto& robot = root.AddComponent<EnemyRobotBehavior>();
        robot.rigid = body;
        robot.anim = root.GetComponent<Animator>();
        // Ten pistol shots (seventeen of the rifle's): a room of robots is a fight, not a siege.
        robot.life = 100;
        robot.speed = 2;
        robot.enemyShape = look;
        robot.materialMain = look;
        robot.standarMaterial = standard;
        robot.poisonedMaterial = MakeMaterial("Rezo/Lit", Color(0.4f, 1, 0.35f, 1), "RobotPoisoned");
        robot.absortionMaterial = MakeMaterial("Rezo/Lit", Color(0.8f, 0.3f, 1, 1), "RobotAbsortion");
        robot.freezeMaterial = MakeMaterial("Rezo/Lit", Color(0.5f, 0.85f, 1, 1), "RobotFreeze");
        robot.fireMaterial = MakeMaterial("Rezo/Lit", Color(1, 0.5f, 0.15f, 1), "RobotFire");
        robot.electricMaterial = MakeMaterial("Rezo/Lit", Color(1, 1, 0.4f, 1), "RobotElectric");
        robot.disolveMat = MakeMaterial("Rezo/Dissolve", Color(0.55f, 0.58f, 0.62f, 1), "RobotDissolve");
        robot.WhatIsPlayer = LayerMask::GetMask("Player");
        robot.WhatIsEnemy = LayerMask::GetMask("Enemy");
        robot.electricLine = line;
        robot.hitBox = strike;
        // Also hidden at death: a robot dying mid-swing would otherwise leave its blow in the
        // air, the animation that hides it stopped.
        robot.hitBoxEnemy = strike;
        robot.hurtEffect = AddDeathEffect(root);
        robot.burnSound = SoundLibrary::Get("robot_burn");
        robot.freezaSound = SoundLibrary::Get("robot_freeze");
        robot.roboDvidaSound = SoundLibrary::Get("robot_absorb");
        robot.fillDirection = fill;
        robot.lifeHUDGO = hud;
    });
}

}  // namespace rezo
