#include "game/templates/enemies/robot_template.h"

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
#include "game/templates/enemies/enemy_parts.h"

namespace rezo {
namespace {

// How a robot of one tier looks and fights.
struct RobotTuning {
    const char* name;
    EnemyKind kind;
    Color plate, joint, eye, fist;
    float scale = 1;
    float life = 100, speed = 2, damage = 125, strike = 100, detect = 6;
    bool shoulders = false;
};

MeshRef RobotBodyMesh(const RobotTuning& t) {
    MeshBuilder b;
    b.Append(Primitives::Box({0.8f, 0.7f, 0.5f}), TRS({0, 1.05f, 0}, kIdentity, Vec3(1)), t.plate);  // chest
    b.Append(Primitives::Box({0.5f, 0.35f, 0.4f}), TRS({0, 1.6f, 0}, kIdentity, Vec3(1)), t.plate);  // head
    b.Append(Primitives::Box({0.36f, 0.08f, 0.05f}), TRS({0, 1.63f, 0.21f}, kIdentity, Vec3(1)), t.eye);
    b.Append(Primitives::Box({0.6f, 0.2f, 0.4f}), TRS({0, 0.62f, 0}, kIdentity, Vec3(1)), t.joint);  // hips
    b.Append(Primitives::Box({0.2f, 0.55f, 0.25f}), TRS({-0.18f, 0.27f, 0}, kIdentity, Vec3(1)), t.joint);
    b.Append(Primitives::Box({0.2f, 0.55f, 0.25f}), TRS({0.18f, 0.27f, 0}, kIdentity, Vec3(1)), t.joint);
    b.Append(Primitives::Box({0.18f, 0.6f, 0.2f}), TRS({-0.52f, 1.0f, 0}, kIdentity, Vec3(1)), t.joint);
    if (t.shoulders) {
        // Gold plates and a crest: the elite's outline from above is wider and pointed.
        b.Append(Primitives::Box({0.4f, 0.14f, 0.6f}), TRS({-0.55f, 1.42f, 0}, Euler({0, 0, 15}), Vec3(1)), t.fist);
        b.Append(Primitives::Box({0.4f, 0.14f, 0.6f}), TRS({0.55f, 1.42f, 0}, Euler({0, 0, -15}), Vec3(1)), t.fist);
        b.Append(Primitives::Cone(0.14f, 0.4f, 4), TRS({0, 1.95f, 0}, kIdentity, Vec3(1)), t.fist);
    }
    MeshBuilder scaled;
    scaled.Append(b.Build(), TRS({0, 0, 0}, kIdentity, Vec3(t.scale)));
    return scaled.BuildShared(std::string(t.name) + "Body");
}

MeshRef RobotArmMesh(const RobotTuning& t) {
    MeshBuilder b;
    b.Append(Primitives::Box({0.18f, 0.6f, 0.2f}), TRS({0, -0.3f, 0}, kIdentity, Vec3(1)), t.joint);
    b.Append(Primitives::Box({0.26f, 0.22f, 0.3f}), TRS({0, -0.68f, 0}, kIdentity, Vec3(1)), t.fist);
    MeshBuilder scaled;
    scaled.Append(b.Build(), TRS({0, 0, 0}, kIdentity, Vec3(t.scale)));
    return scaled.BuildShared(std::string(t.name) + "Arm");
}

TemplateRef MakeRobotTemplate(const RobotTuning& t) {
    const MeshRef bodyMesh = RobotBodyMesh(t), armMesh = RobotArmMesh(t);
    return std::make_shared<Template>(t.name, [t, bodyMesh, armMesh](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Enemy"));
        root.SetTag("Enemy");

        Rigidbody& body = AddHoverBody(root, 2 * t.scale, 6);
        root.AddComponent<CapsuleCollider>(0.45f * t.scale, 1.8f * t.scale, CapsuleAxis::Y, Vec3(0, 0.9f * t.scale, 0));
        AgentDef agentDef;
        // Still until its AI first sends it after the player: the entry animation plays where
        // the robot appeared.
        agentDef.speed = 0;
        agentDef.radius = 0.45f * t.scale;
        agentDef.height = 1.8f * t.scale;
        root.AddComponent<NavMeshAgent>(agentDef);
        root.AddComponent<AudioSource>();

        // Slot 0 is the look the effects swap; slot 1 carries the hurt flash.
        const std::string name = t.name;
        MaterialRef standard = MakeMaterial("Rezo/Lit", Color::white, name + "Standard");
        GameObject& shape = GameObject::CreateChild("Body", root.transform());
        MeshRenderer& look = AddFlashingRenderer(shape, bodyMesh, standard, Color(1, 0.3f, 0.2f, 1), name);
        GameObject& arm = GameObject::CreateChild("ArmR", shape.transform());
        arm.transform().SetLocalPosition(Vec3(0.52f, 1.3f, 0) * t.scale);
        arm.AddComponent<MeshRenderer>(armMesh, standard);
        // The arm wears whatever the body wears: effect colours, the hurt flash, the dissolve.
        arm.AddComponent<MaterialMirror>().source = look;

        GameObject& strike = GameObject::CreateChild("HitBox", root.transform());
        strike.transform().SetLocalPosition({0, 1.0f, 0.7f * t.scale});
        strike.SetLayer(LayerMask::NameToLayer("Hazard"));
        // On the hazards' layer, which touches the player and every enemy; enemies' overlap
        // searches (the electric chain, homing bullets) look on the enemy layer and miss it.
        strike.AddComponent<BoxCollider>(Vec3(0.8f * t.scale)).SetIsTrigger(true);
        strike.AddComponent<HitBoxEnemy>().damage = t.strike;
        strike.SetActive(false);


        Image* fill = nullptr;
        GameObject& hud = AddLifeBar(root, 2.2f * t.scale, 1.2f, Color(0.9f, 0.2f, 0.15f, 1), fill);

        root.AddComponent<Animator>(AnimatorController::Get("robot"));

        auto& robot = root.AddComponent<EnemyRobotBehavior>();
        robot.kind = t.kind;
        robot.rigid = body;
        robot.anim = root.GetComponent<Animator>();
        robot.life = t.life;
        robot.speed = t.speed;
        robot.damage = t.damage;
        robot.ratioDetect = t.detect;
        robot.materialMain = look;
        FitStatusEffects(robot, root, look, name, standard);
        robot.disolveMat = MakeMaterial("Rezo/Dissolve", t.plate, name + "Dissolve");
        robot.WhatIsPlayer = LayerMask::GetMask("Player");
        robot.hitBox = strike;
        // Also hidden at death: a robot dying mid-swing would otherwise leave its blow in the
        // air, the animation that hides it stopped.
        robot.hitBoxEnemy = strike;
        robot.hurtEffect = AddBreakdownEffect(root, 1.1f * t.scale, Color(1, 0.85f, 0.3f, 1));
        robot.fillDirection = *fill;
        robot.lifeHUDGO = hud;
    });
}

}  // namespace

TemplateRef RobotTemplate() {
    RobotTuning t;
    t.name = "Robot";
    t.kind = EnemyKind::Robot;
    t.plate = Color(0.55f, 0.58f, 0.62f);
    t.joint = Color(0.22f, 0.24f, 0.28f);
    t.eye = Color(1.0f, 0.25f, 0.15f);
    t.fist = Color(0.8f, 0.6f, 0.1f);
    // Ten pistol shots (seventeen of the rifle's): a room of robots is a fight, not a siege.
    t.life = 100;
    // A blow a little lighter than running into the robot's body (125).
    t.strike = 100;
    return MakeRobotTemplate(t);
}

TemplateRef EliteRobotTemplate() {
    RobotTuning t;
    t.name = "EliteRobot";
    t.kind = EnemyKind::Elite;
    t.plate = Color(0.62f, 0.12f, 0.14f);
    t.joint = Color(0.12f, 0.1f, 0.12f);
    t.eye = Color(1.0f, 0.9f, 0.2f);
    t.fist = Color(0.95f, 0.75f, 0.2f);
    t.scale = 1.25f;
    t.shoulders = true;
    // Two and a half robots' worth of shots, quicker on its feet, and it sees further.
    t.life = 250;
    t.speed = 3;
    t.damage = 150;
    t.strike = 140;
    t.detect = 8;
    return MakeRobotTemplate(t);
}

}  // namespace rezo
