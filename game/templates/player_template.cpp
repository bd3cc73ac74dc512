#include "game/templates/player_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/core/my_tags.h"
#include "game/player/character_animation.h"
#include "game/player/fall_catch.h"
#include "game/player/hit_box_player.h"
#include "game/player/mouse_aim.h"
#include "game/player/player_controls.h"
#include "game/player/player_movement.h"
#include "game/player/shoot_script.h"
#include "game/templates/afterimage_rig.h"
#include "game/templates/gun_rig.h"
#include "game/templates/melee_rig.h"

#include <algorithm>
#include <string>

namespace rezo {
namespace {

// One part of the character: a box whose pivot is a joint (shoulder, hip) or its centre.
struct PartDef {
    const char* name;
    Vec3 pivot;       // local position under the player
    Vec3 size;        // box size
    Vec3 boxCentre;   // the box's centre from the pivot
    Color color;
    float mass;
};

// The character stands with its feet 1 unit below the player's origin. The boxes keep small gaps
// so that the parts, which collide with each other once they fall, start apart.
const PartDef kParts[] = {
    {"Body", {0, 0.25f, 0}, {0.55f, 0.7f, 0.32f}, {0, 0, 0}, Color(0.16f, 0.55f, 0.78f), 3.0f},
    {"Head", {0, 0.8f, 0}, {0.36f, 0.34f, 0.34f}, {0, 0, 0}, Color(0.93f, 0.78f, 0.62f), 1.0f},
    {"ArmL", {-0.37f, 0.52f, 0}, {0.14f, 0.6f, 0.14f}, {0, -0.28f, 0}, Color(0.12f, 0.40f, 0.60f), 0.6f},
    {"ArmR", {0.37f, 0.52f, 0}, {0.14f, 0.6f, 0.14f}, {0, -0.28f, 0}, Color(0.12f, 0.40f, 0.60f), 0.6f},
    {"LegL", {-0.15f, -0.16f, 0}, {0.18f, 0.8f, 0.2f}, {0, -0.4f, 0}, Color(0.20f, 0.20f, 0.26f), 1.0f},
    {"LegR", {0.15f, -0.16f, 0}, {0.18f, 0.8f, 0.2f}, {0, -0.4f, 0}, Color(0.20f, 0.20f, 0.26f), 1.0f},
};

void AddPart(GameObject& player, const PartDef& def, int ragdollLayer) {
    GameObject& part = GameObject::CreateChild(def.name, player.transform());
    part.SetLayer(ragdollLayer);
    part.transform().SetLocalPosition(def.pivot);
    MeshBuilder mesh;
    mesh.Append(Primitives::Box(def.size), TRS(def.boxCentre, kIdentity, Vec3(1)));
    if (std::string(def.name) == "Head") {
        // A visor shows which way the character faces.
        mesh.Append(Primitives::Box({0.28f, 0.09f, 0.05f}), TRS({0, 0.03f, 0.18f}, kIdentity, Vec3(1)),
                    Color(0.15f, 0.15f, 0.2f));
    }
    part.AddComponent<MeshRenderer>(mesh.BuildShared(std::string("Player") + def.name),
                                    MakeMaterial("Rezo/Lit", def.color, std::string("Player") + def.name));
    // Limbs are capsules, so that they roll and topple when the ragdoll falls.
    if (def.size.y > 2 * def.size.x && def.size.y > 2 * def.size.z) {
        const float radius = std::max(def.size.x, def.size.z) * 0.5f;
        part.AddComponent<CapsuleCollider>(radius, def.size.y, CapsuleAxis::Y, def.boxCentre);
    } else {
        part.AddComponent<BoxCollider>(def.size, def.boxCentre);
    }
    // Kinematic while alive (the animator poses it); physical when the ragdoll switches on. The
    // engine has no joints, so at death the parts fall as separate bodies.
    RigidbodyDef body;
    body.mass = def.mass;
    body.isKinematic = true;
    body.drag = 2.0f;  // the parts keep the walking speed they die with: let them slow down
    body.angularDrag = 1.0f;
    part.AddComponent<Rigidbody>(body);
}

Ref<Joystick> FindStick(const std::string& name) {
    for (Joystick* stick : FindObjectsOfType<Joystick>(true)) {
        if (stick->stick == name) return stick;
    }
    return nullptr;
}

// A stick with no on-screen area: it reports what the keyboard, pad or a script gives `name`.
Ref<Joystick> OffScreenStick(GameObject& player, const std::string& objectName, const std::string& name) {
    Joystick& stick = GameObject::CreateChild(objectName, player.transform()).AddComponent<Joystick>();
    stick.stick = name;
    return &stick;
}

void BuildPlayer(GameObject& root, const PlayerLinks& links) {
    const int playerLayer = LayerMask::NameToLayer("Player");
    root.SetName("Player");
    root.SetTag(MyTags::PLAYER_TAG);
    root.SetLayer(playerLayer);

    auto& controller = root.AddComponent<CharacterController>(0.4f, 2.0f);
    controller.stepOffset = 0.3f;

    auto& controls = root.AddComponent<PlayerControls>();
    auto& player = root.AddComponent<PlayerMovement>();
    auto& animation = root.AddComponent<CharacterAnimation>();
    controls.movement = &player;
    root.AddComponent<FallCatch>();

    const int ragdollLayer = LayerMask::NameToLayer("DeadEnemy");
    for (const PartDef& def : kParts) AddPart(root, def, ragdollLayer);

    // The hit box: a trigger a little larger than the body, moved with the player by a
    // kinematic body (a trigger without a body would not meet the level's static volumes).
    GameObject& hitBox = GameObject::CreateChild("HitBox", root.transform());
    hitBox.SetLayer(LayerMask::NameToLayer("PlayerHitBox"));
    auto& hitTrigger = hitBox.AddComponent<CapsuleCollider>(0.45f, 1.9f);
    hitTrigger.SetIsTrigger(true);
    RigidbodyDef hitBody;
    hitBody.isKinematic = true;
    hitBody.useGravity = false;
    hitBox.AddComponent<Rigidbody>(hitBody);
    auto& hitBoxPlayer = hitBox.AddComponent<HitBoxPlayer>();
    hitBoxPlayer.player = &root;
    hitBoxPlayer.pickSound = SoundLibrary::Get("pickup");

    // The dash trail, at waist height.
    GameObject& trailObject = GameObject::CreateChild("DashTrail", root.transform());
    trailObject.transform().SetLocalPosition({0, -0.1f, 0});
    auto& trail = trailObject.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.startWidth = 0.7f;
    trail.endWidth = 0.05f;
    trail.startColor = Color(0.45f, 0.9f, 1.0f, 0.9f);
    trail.endColor = Color(0.2f, 0.4f, 1.0f, 0.0f);
    trail.minVertexDistance = 0.05f;

    // The dash effect's holder stays where a dash starts; its burst streams along the dash.
    GameObject& effectRoot = GameObject::Create("DashEffect", root.scene());
    GameObject& particlesObject = GameObject::CreateChild("DashParticles", effectRoot.transform());
    // The holder is turned -90 degrees about x at each dash: its -y is then the dash's direction.
    particlesObject.transform().SetLocalRotation(AngleAxis(90, Dir3::right));
    auto& particles = particlesObject.AddComponent<ParticleSystem>();
    particles.playOnAwake = false;
    particles.loop = false;
    particles.duration = 0.3f;
    particles.rateOverTime = 0;
    particles.bursts = {{0.0f, 40}};
    particles.shape = ParticleShape::Cone;
    particles.shapeAngle = 8;
    particles.shapeRadius = 0.3f;
    particles.startLifetime = MinMax(0.2f, 0.45f);
    particles.startSpeed = MinMax(4.0f, 16.0f);
    particles.startSize = MinMax(0.12f, 0.3f);
    particles.startColor = Color(0.5f, 0.95f, 1.0f, 1.0f);
    particles.startColorAlt = Color(0.3f, 0.5f, 1.0f, 1.0f);
    particles.drag = 2.5f;
    particles.sizeOverLifeEnd = 0.2f;
    particles.colorOverLifeEnd = Color(1, 1, 1, 0);
    particles.castShadows = false;

    // Sticks: the given ones, those of the scene, or off-screen ones.
    Ref<Joystick> move = links.moveStick ? links.moveStick : FindStick("move");
    Ref<Joystick> aim = links.aimStick ? links.aimStick : FindStick("aim");
    if (!move) move = OffScreenStick(root, "MoveStick", "move");
    if (!aim) aim = OffScreenStick(root, "AimStick", "aim");

    auto& animator = root.AddComponent<Animator>(AnimatorController::Get("player"));
    animation.playerAnim = &animator;

    player.anim = &animator;
    player.gameplayHUD = links.gameplayHUD;
    player.Joystick = move;
    player.maxSpeed = 5;
    player.JoystickShoot = aim;
    player.pDashEffect = &particles;
    // A dash stops short of walls and of a boss's body: landing inside one would leave the
    // character to be pushed out of it, which can be down through the floor.
    player.WhatIsWall = LayerMask::GetMask("Wall", "Boss");
    player.rootEffecr = &effectRoot;
    player.hitBox = &hitBox;
    player.dashEffect = &trail;
    player.redBorderScreen = links.redBorder;
    player.vida = 450;
    player.WhatIsItem = LayerMask::GetMask("Item");
    player.collectRatio = 6;
    player.healSound = SoundLibrary::Get("heal");
    player.dashSound = SoundLibrary::Get("dash");
    player.hurtSound = SoundLibrary::Get("hurt");

    // The shooter: the gun in the right hand, its fire point, muzzle flash and bullet pools.
    GunRigDef gun;
    gun.aimStick = aim;
    gun.hand = root.transform().Find("ArmR");
    ShootScript& shooter = AddGunRig(root, gun);
    // The mouse aims from the player, so that shots from the muzzle pass under the cursor.
    root.AddComponent<MouseAim>().firePoint = shooter.firePoint;

    // The melee weapon on the back or hip, swung with the "melee" control.
    AddMeleeRig(root, links.meleeWeapon);

    // The dash leaves a glowing afterimage of the character's pose (the dash clip starts it).
    AfterimageDef afterimage;
    for (const PartDef& def : kParts) afterimage.parts.emplace_back(def.name);
    afterimage.name = "PlayerAfterimage";
    AddAfterimageRig(root, afterimage);
}

}  // namespace

Template PlayerTemplate(PlayerLinks links) {
    return Template("Player", [links](GameObject& root) { BuildPlayer(root, links); });
}

GameObject& SpawnPlayer(const Vec3& position, PlayerLinks links) {
    return Instantiate(PlayerTemplate(std::move(links)), position + Vec3(0, kPlayerOriginHeight, 0), kIdentity);
}

}  // namespace rezo
