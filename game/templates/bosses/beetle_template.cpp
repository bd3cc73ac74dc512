#include "game/templates/bosses/beetle_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "game/bosses/beetle_boss.h"
#include "game/bosses/beetle_laser.h"
#include "game/bosses/beetle_weak_point.h"
#include "game/player/bullet.h"
#include "game/player/bullet_behavior.h"
#include "game/templates/bosses/boss_parts.h"
#include "game/templates/bullet_template.h"

#include <memory>

namespace rezo {
namespace {

const Color kShell(0.16f, 0.34f, 0.22f), kShellDark(0.08f, 0.16f, 0.12f), kGold(0.95f, 0.72f, 0.2f),
    kEye(1.0f, 0.15f, 0.1f), kLeg(0.1f, 0.12f, 0.1f);

// The beetle's origin stands a metre above its feet, level with the player's, so a push from its
// body sends the player along the ground rather than over the walls.
constexpr float kPivot = BossPivotHeight;

// Places a primitive: it is scaled, then turned, then moved, so a scale runs along the primitive's
// own axes whatever the angles.
Mat4 At(const Vec3& p, const Vec3& euler = {0, 0, 0}, const Vec3& scale = Vec3(1)) { return TRS(p, Euler(euler), scale); }

// Slot 0: the shell, head and mandibles; slot 1: the tail, in the colour of its material. Built
// head to -z; the body object turns it round, so the head leads along the beetle's forward axis
// (which the beetle keeps pointing away from the player) and the tail, with the gland it spits
// from, the orb and the ray, faces the player.
MeshRef BeetleBodyMesh() {
    static const MeshRef mesh = [] {
        MeshBuilder b;
        b.BeginSubMesh();
        // A sphere of radius 0.5 is one unit across, so the scale reads as the size: 3.8 wide, 1.7
        // high and 4.6 long. Centred at 1.45, the shell reaches up to 1.45 + 0.85 = 2.3, where the
        // seam runs.
        b.Append(Primitives::Sphere(0.5f, 14, 8), At({0, 1.45f, 0.2f}, {}, {3.8f, 1.7f, 4.6f}), kShell);
        // The seam between the two halves of the shell and its golden bands.
        b.Append(Primitives::Box({0.12f, 0.1f, 4.3f}), At({0, 2.3f, 0.2f}), kShellDark);
        b.Append(Primitives::Box({3.2f, 0.08f, 0.22f}), At({0, 2.05f, -0.9f}, {-12, 0, 0}), kGold);
        b.Append(Primitives::Box({3.4f, 0.08f, 0.22f}), At({0, 2.12f, 0.6f}, {6, 0, 0}), kGold);
        b.Append(Primitives::Sphere(0.5f, 12, 8), At({0, 1.25f, -2.4f}, {}, {2.6f, 1.3f, 1.6f}), kShellDark);
        b.Append(Primitives::Box({1.7f, 1.0f, 1.2f}), At({0, 1.2f, -3.4f}, {8, 0, 0}), kShell);
        b.Append(Primitives::Cone(0.28f, 1.4f, 8), At({0, 2.0f, -3.5f}, {-50, 0, 0}), kGold);  // horn
        b.Append(Primitives::Sphere(0.2f, 8, 6), At({-0.6f, 1.4f, -4.0f}), kEye);
        b.Append(Primitives::Sphere(0.2f, 8, 6), At({0.6f, 1.4f, -4.0f}), kEye);
        b.Append(Primitives::Cone(0.2f, 1.3f, 6), At({-0.55f, 0.9f, -4.4f}, {-90, -25, 0}), kGold);
        b.Append(Primitives::Cone(0.2f, 1.3f, 6), At({0.55f, 0.9f, -4.4f}, {-90, 25, 0}), kGold);
        // Parts appended from here go to slot 1. The order of the two sub-meshes has to match the
        // pair of materials set in BeetleTemplate, shell then tail.
        b.BeginSubMesh();
        b.Append(Primitives::Sphere(0.5f, 12, 8), At({0, 1.15f, 3.0f}, {}, {2.3f, 1.4f, 2.6f}), Color::white);
        b.Append(Primitives::Cone(0.45f, 1.6f, 10), At({0, 1.2f, 4.5f}, {90, 0, 0}), Color::white);
        return b.BuildShared("BeetleBody");
    }();
    return mesh;
}

MeshRef LegMesh() {
    static const MeshRef mesh = [] {
        MeshBuilder b;
        b.Append(Primitives::Box({1.4f, 0.28f, 0.3f}), At({0.7f, 0.15f, 0}, {0, 0, 25}), kLeg);
        b.Append(Primitives::Box({0.25f, 1.5f, 0.25f}), At({1.45f, -0.35f, 0}, {0, 0, -12}), kLeg);
        b.Append(Primitives::Box({0.34f, 0.12f, 0.34f}), At({1.6f, -1.1f, 0}), kGold);
        return b.BuildShared("BeetleLeg");
    }();
    return mesh;
}

// The box is shifted by half its width, so it spans x from 0 to 1.8 and the wing turns about its
// inner edge.
MeshRef WingMesh() {
    static const MeshRef mesh = [] {
        MeshBuilder b;
        b.Append(Primitives::Box({1.8f, 0.04f, 3.2f}), At({0.9f, 0, 0.4f}), Color(0.7f, 0.9f, 1.0f));
        return b.BuildShared("BeetleWing");
    }();
    return mesh;
}

// A pooled beetle bullet: the enemy bullet with a green glow that swells at the muzzle for a
// second before it flies, so every shot shows before it comes.
TemplateRef BeetleBulletTemplate() {
    const TemplateRef base = EnemyBulletTemplate("BeetleBullet");
    return std::make_shared<Template>(
        "BeetleBullet",
        [base](GameObject& root) {
            base->BuildInto(root);
            GameObject& charge = BossPart(root, "Charge", {0, 0, 0});
            auto& p = charge.AddComponent<ParticleSystem>();
            // Neither looping nor playing by itself: the effect waits to be started through
            // preEffect, set below, and emits about 24 particles, 0.8 seconds at 30 a second.
            p.loop = false;
            p.playOnAwake = false;
            p.duration = 0.8f;
            p.rateOverTime = 30;
            p.shape = ParticleShape::Sphere;
            p.shapeRadius = 0.6f;
            p.startLifetime = MinMax(0.3f, 0.5f);
            // A negative speed pulls particles inwards. The furthest one can go is 1.5 x 0.5 =
            // 0.75, a little more than the 0.6 radius, so they gather near the middle.
            p.startSpeed = MinMax(-1.5f, -0.8f);  // drawn in
            p.startSize = MinMax(0.15f, 0.3f);
            p.startColor = Color(0.7f, 1, 0.3f, 0.9f);
            p.startColorAlt = Color(0.4f, 1, 0.2f, 0.9f);
            p.colorOverLifeEnd = Color(1, 1, 1, 0);
            p.castShadows = false;
            p.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "BeetleCharge"));
            if (auto* behaviour = root.GetComponent<BulletBehavior>()) behaviour->preEffect = p;
        },
        /*storedInactive=*/true);
}

void BuildRay(GameObject& beetle, BeetleBoss& boss) {
    GameObject& orb = BossPart(beetle, "RayOrb", {0, 1.0f, -4.4f});
    AddLook(orb, std::make_shared<Mesh>(Primitives::Sphere(0.7f, 16, 10)),
            MakeMaterial("Rezo/Particle", Color(1.0f, 0.25f, 0.15f, 0.95f), "BeetleOrb"))
        .castShadows = false;
    GameObject& core = BossPart(orb, "Core", {0, 0, 0});
    AddLook(core, std::make_shared<Mesh>(Primitives::Sphere(0.35f, 12, 8)),
            MakeMaterial("Rezo/Unlit", Color(1.0f, 0.9f, 0.8f), "BeetleOrbCore"))
        .castShadows = false;
    orb.AddComponent<Animator>(AnimatorController::Get("beetle_orb"));
    orb.SetActive(false);

    // The ray leaves the tail towards the player (the beetle's back); its own body keeps its
    // touches apart from the beetle's. Its animation grows and hums the beam it shows, not the
    // ray's volume: a volume whose scale changes is rebuilt, and a player standing in it would
    // meet it anew each time, a new hurt.
    GameObject& ray = BossPart(beetle, "Ray", {0, 1.0f, -4.4f}, {0, 180, 0});
    ray.SetLayer(LayerMask::NameToLayer("Hazard"));
    RigidbodyDef body;
    body.isKinematic = true;
    body.useGravity = false;
    ray.AddComponent<Rigidbody>(body);
    constexpr float kLength = 16;
    // The box is centred half its length out, so it spans z from 0 to 16 and its near end stays at
    // the ray's origin. As a trigger it reports touches without pushing.
    ray.AddComponent<BoxCollider>(Vec3(1.0f, 1.0f, kLength), Vec3(0, 0, kLength / 2)).SetIsTrigger(true);
    GameObject& beam = BossPart(ray, "Beam", {0, 0, 0});
    MaterialRef hot = MakeMaterial("Rezo/Unlit", Color(1.0f, 0.85f, 0.75f), "BeetleRayCore");
    MaterialRef glow = MakeMaterial("Rezo/Particle", Color(1.0f, 0.2f, 0.1f, 0.85f), "BeetleRayGlow");
    MeshBuilder blades;
    blades.Append(Primitives::Box({1.1f, 0.12f, kLength}), At({0, 0, kLength / 2}), Color::white);
    blades.Append(Primitives::Box({0.12f, 1.1f, kLength}), At({0, 0, kLength / 2}), Color::white);
    AddLook(beam, blades.BuildShared("BeetleRayBlades"), glow).castShadows = false;
    GameObject& coreBeam = BossPart(beam, "Core", {0, 0, 0});
    AddLook(coreBeam, std::make_shared<Mesh>(Primitives::Box({0.3f, 0.3f, kLength})), hot).castShadows = false;
    // This box is modelled about its own centre, so the object is moved out by half the length to
    // line up with the blades.
    coreBeam.transform().SetLocalPosition({0, 0, kLength / 2});
    ray.AddComponent<Animator>(AnimatorController::Get("beetle_ray"));
    ray.AddComponent<BeetleLaser>();
    ray.SetActive(false);

    boss.rayOrb = orb;
    boss.ray = ray;
    boss.rayOrbAnim = orb.GetComponent<Animator>();
    boss.rayAnim = ray.GetComponent<Animator>();
}

}  // namespace

TemplateRef BeetleTemplate() {
    return std::make_shared<Template>("Beetle", [](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Boss"));
        RigidbodyDef bodyDef;
        bodyDef.isKinematic = true;
        bodyDef.useGravity = false;
        root.AddComponent<Rigidbody>(bodyDef);
        auto& shell = root.AddComponent<BoxCollider>(Vec3(3.8f, 2.4f, 6.6f), Vec3(0, 1.2f - kPivot, 0.9f));
        auto& touch = root.AddComponent<BoxCollider>(Vec3(4.4f, 2.8f, 8.2f), Vec3(0, 1.4f - kPivot, 0));
        touch.SetIsTrigger(true);
        auto& voice = root.AddComponent<AudioSource>();

        // The shell in slot 0, the tail in slot 1: the weak point swaps slot 1.
        MaterialRef shellLook = MakeMaterial("Rezo/Lit", Color::white, "BeetleShell");
        MaterialRef tail = MakeMaterial("Rezo/Unlit", Color(1.0f, 0.55f, 0.12f), "BeetleTail");
        GameObject& body = BossPart(root, "Body", {0, -kPivot, 0}, {0, 180, 0});
        auto& look = AddLook(body, BeetleBodyMesh(), shellLook);
        look.SetSharedMaterials({shellLook, tail});

        std::vector<Ref<Renderer>> renderers{Ref<Renderer>(look)};
        MaterialRef legLook = MakeMaterial("Rezo/Lit", Color::white, "BeetleLeg");
        const float legZ[] = {-1.8f, 0.0f, 1.8f};
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 3; ++i) {
                const float x = side == 0 ? -1.5f : 1.5f;
                const std::string name = std::string(side == 0 ? "LegL" : "LegR") + std::to_string(i + 1);
                GameObject& leg = BossPart(body, name, {x, 1.1f, legZ[i]}, {0, side == 0 ? 180.0f : 0.0f, 0});
                renderers.emplace_back(AddLook(leg, LegMesh(), legLook));
            }
        }
        MaterialRef wingLook = MakeMaterial("Rezo/Transparent", Color(0.75f, 0.95f, 1.0f, 0.45f), "BeetleWing");
        for (int side = 0; side < 2; ++side) {
            GameObject& wing = BossPart(body, side == 0 ? "WingL" : "WingR", {side == 0 ? -0.2f : 0.2f, 2.35f, -0.4f},
                                        {0, side == 0 ? 180.0f : 0.0f, 0});
            auto& w = AddLook(wing, WingMesh(), wingLook);
            w.castShadows = false;
            renderers.emplace_back(w);
        }

        GameObject& muzzle = BossPart(root, "ShootPoint", {0, 1.2f - kPivot, -5.4f}, {0, 180, 0});
        GameObject& wings = BossPart(root, "WingsAudio", {0, 1, 0});
        auto& buzz = wings.AddComponent<AudioSource>();
        buzz.clip = SoundLibrary::Get("beetle_wings");
        buzz.loop = true;

        auto& beetle = root.AddComponent<BeetleBoss>();
        BuildRay(root, beetle);
        beetle.beetleBullet = BeetleBulletTemplate();
        beetle.bulletType = &BulletLibrary::Get().Require("BeetleBullet");
        beetle.shootPoint = muzzle.transform();
        beetle.startTimeBtwShoot = 0.18f;
        beetle.timeBtwShoot = 1.0f;
        beetle.deathExplosion = BossExplosionTemplate("BeetleExplosion", Color(1.0f, 0.5f, 0.1f, 1), 1.6f);
        beetle.beetleAudio = voice;
        beetle.wingsAudio = buzz;
        beetle.laserStartClip = SoundLibrary::Get("beetle_laser_start");
        beetle.laserEndClip = SoundLibrary::Get("beetle_laser_end");
        beetle.beetleScreamClip = SoundLibrary::Get("beetle_scream");
        beetle.beetleDeathClip = SoundLibrary::Get("beetle_death");
        beetle.bossMusic = SoundLibrary::Get("music_boss");
        // Its shell and tail, as far as the camera must keep in view.
        beetle.frameRadius = 4.6f;
        beetle.bugRenderers = renderers;

        // The tail is the last child: the beetle finds its weak point there. It stands where the
        // tail is, so that its position is the place to aim at.
        GameObject& tailObject = BossPart(root, "Tail", {0, 1.15f - kPivot, -3.4f});
        tailObject.SetLayer(LayerMask::NameToLayer("Boss"));
        auto& tailShape = tailObject.AddComponent<BoxCollider>(Vec3(2.4f, 1.6f, 3.2f));
        auto& weak = tailObject.AddComponent<BeetleWeakPoint>();
        weak.tailMaterial = tail;
        weak.hitMaterial = MakeMaterial("Rezo/Unlit", Color(1, 1, 1), "BeetleTailHit");
        weak.unhitMaterial = MakeMaterial("Rezo/Lit", Color(0.04f, 0.04f, 0.05f), "BeetleTailBlack");
        weak.beetleRender = look;
        beetle.bugColliders = {Ref<Collider>(shell), Ref<Collider>(touch), Ref<Collider>(tailShape)};

        root.AddComponent<Animator>(AnimatorController::Get("beetle"));
    });
}

void BuildBeetleInRoom(GameObject& room, const ModuleBoss& boss, const std::string&) {
    static const TemplateRef beetle = BeetleTemplate();
    GameObject& b = GameObject::CreateChild("Beetle", room.transform());
    beetle->BuildInto(b);
    b.transform().SetLocalPosition(boss.pose.position + Vec3{0, BossPivotHeight, 0});
    b.transform().SetLocalRotation(Euler({0, boss.pose.yaw, 0}));
    GameObject& orb = BossPart(room, "WinOrb", boss.wayOut);
    BuildWinOrb(orb);
    orb.SetActive(false);
    b.GetComponent<BeetleBoss>()->portal = orb;
}

}  // namespace rezo
