#include "game/templates/bosses/meat_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/sprite_renderer.h"
#include "game/bosses/meat_boss.h"
#include "game/bosses/meat_boss_trace.h"
#include "game/flow/beta_end_script.h"
#include "game/templates/bosses/boss_parts.h"
#include "game/templates/dungeon/end_pad_template.h"
#include "game/ui/drawn_picture.h"

#include <cmath>
#include <memory>

namespace rezo {
namespace {

// Its body's radius, and the launch line's width: the path its body sweeps.
constexpr float kRadius = 1.9f;
constexpr float kLineLength = 1.0f;  // scaled to the wall ahead while it aims

const Color kMeat(0.78f, 0.22f, 0.24f), kFat(0.98f, 0.8f, 0.74f), kDark(0.35f, 0.04f, 0.07f),
    kBone(0.95f, 0.92f, 0.82f), kEye(1.0f, 0.85f, 0.2f);

Mat4 At(const Vec3& p, const Vec3& euler = {0, 0, 0}, const Vec3& scale = Vec3(1)) { return TRS(p, Euler(euler), scale); }

// A soft lump: a sphere pushed in and out by a few slow waves, marbled with fat where they peak.
Mesh Lump(float radius, float seed) {
    Mesh m = Primitives::Sphere(radius, 40, 28);
    for (Vertex& v : m.vertices) {
        const Vec3 n = Normalized(v.position);
        const float wave = 0.09f * std::sin(3.1f * n.x + seed) * std::cos(2.7f * n.z - seed) +
                           0.06f * std::sin(5.3f * n.y + 1.7f * n.x + seed * 2) + 0.04f * std::sin(9.0f * n.z + n.y * 4);
        v.position = n * radius * (1 + wave);
        const float marble = 0.5f + 0.5f * std::sin(7.0f * n.x + 5.0f * n.y * n.z + seed * 3 + 6.0f * wave);
        const Color c = marble > 0.93f ? kFat : marble < 0.12f ? kDark : kMeat;
        v.color = c.ToVec4();
    }
    return m;
}

MeshRef BodyMesh() {
    MeshBuilder b;
    // The main mass, squat and wide, with two smaller lumps grown onto its back and flank.
    b.Append(Lump(kRadius, 0.3f), At({0, 1.55f, 0}, {0, 0, 0}, {1.0f, 0.82f, 1.0f}));
    b.Append(Lump(1.0f, 1.9f), At({-0.9f, 2.5f, -0.7f}, {0, 30, 0}, {1.1f, 0.8f, 1.0f}));
    b.Append(Lump(0.8f, 3.1f), At({1.3f, 1.1f, -0.9f}, {0, -20, 0}));
    // The mouth: a wet dark gash across the front, with a pale lip of fat.
    b.Append(Primitives::Capsule(0.28f, 2.2f, 16), At({0, 1.2f, 1.72f}, {0, 0, 90}, {1, 1, 0.6f}), kDark);
    b.Append(Primitives::Capsule(0.1f, 2.0f, 12), At({0, 1.46f, 1.74f}, {0, 0, 90}), kFat);
    // Two small yellow eyes above it, and bone stubs sticking out of the top.
    for (float x : {-0.55f, 0.55f}) {
        b.Append(Primitives::Sphere(0.2f, 12, 8), At({x, 2.15f, 1.55f}), kEye);
        b.Append(Primitives::Sphere(0.09f, 8, 6), At({x, 2.17f, 1.73f}), Color(0.05f, 0.02f, 0.02f));
    }
    b.Append(Primitives::Capsule(0.16f, 1.1f, 10), At({0.5f, 2.9f, -0.2f}, {20, 0, -25}), kBone);
    b.Append(Primitives::Sphere(0.22f, 10, 8), At({0.75f, 3.38f, -0.05f}), kBone);
    b.Append(Primitives::Capsule(0.13f, 0.8f, 10), At({-1.5f, 2.9f, -0.4f}, {-15, 0, 35}), kBone);
    return b.BuildShared("MeatBody");
}

MeshRef RemainsMesh() {
    MeshBuilder b;
    b.Append(Lump(kRadius, 0.3f), At({0, 0.18f, 0}, {0, 0, 0}, {1.3f, 0.12f, 1.2f}));
    b.Append(Lump(0.6f, 2.2f), At({1.6f, 0.1f, 1.2f}, {0, 0, 0}, {1.0f, 0.25f, 1.0f}));
    b.Append(Lump(0.5f, 4.1f), At({-1.9f, 0.08f, -0.8f}, {0, 0, 0}, {1.0f, 0.25f, 1.0f}));
    b.Append(Primitives::Capsule(0.14f, 1.0f, 10), At({0.4f, 0.25f, -0.3f}, {0, 30, 90}), kBone);
    return b.BuildShared("MeatRemains");
}

// The launch line: a band as wide as the body along its facing, brighter in its middle, with
// chevrons pointing the way it will go. Its mesh runs from z = 0 to 1; its scale makes the length.
MeshRef LaunchLineMesh() {
    MeshBuilder b;
    b.Append(Primitives::Box({2 * kRadius, 0.02f, kLineLength}), At({0, 0, 0.5f}), Color(1.0f, 0.35f, 0.15f, 0.35f));
    b.Append(Primitives::Box({0.35f, 0.03f, kLineLength}), At({0, 0.01f, 0.5f}), Color(1.0f, 0.75f, 0.3f, 0.8f));
    return b.BuildShared("MeatLaunchLine");
}

SpriteRef TraceSprite() {
    static const SpriteRef sprite = [] {
        DrawnPicture p("MeatTrace", {128, 128});
        p.Disc({64, 64}, 92, Color(0.55f, 0.05f, 0.08f, 1));
        p.Disc({38, 80}, 40, Color(0.55f, 0.05f, 0.08f, 1));
        p.Disc({92, 46}, 34, Color(0.55f, 0.05f, 0.08f, 1));
        p.Disc({70, 98}, 26, Color(0.55f, 0.05f, 0.08f, 1));
        p.Disc({64, 64}, 62, Color(0.85f, 0.12f, 0.12f, 1));
        p.Disc({52, 74}, 18, Color(1.0f, 0.55f, 0.5f, 1));
        p.Disc({80, 56}, 10, Color(1.0f, 0.55f, 0.5f, 1));
        return p.Make();
    }();
    return sprite;
}

void BuildMeatBoss(GameObject& root) {
    constexpr float pivot = BossPivotHeight;
    root.SetLayer(LayerMask::NameToLayer("Boss"));
    RigidbodyDef bodyDef;
    // Heavy: the launch's impulse of 7500 sends it off at 12.5 m/s.
    bodyDef.mass = 600;
    bodyDef.useGravity = false;
    bodyDef.drag = 0;
    auto& body = root.AddComponent<Rigidbody>(bodyDef);
    body.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    // The body (first collider) floats a hair over the floor, so only walls and props are hit.
    auto& solid = root.AddComponent<SphereCollider>(kRadius, Vec3(0, kRadius + 0.05f - pivot, 0));
    solid.SetMaterial(PhysicsMaterial{0, 0});
    auto& touch = root.AddComponent<SphereCollider>(kRadius + 0.45f, Vec3(0, kRadius + 0.05f - pivot, 0));
    touch.SetIsTrigger(true);
    auto& voice = root.AddComponent<AudioSource>();

    // The first child: the body, hidden at its death.
    GameObject& look = BossPart(root, "Body", {0, -pivot, 0});
    AddLook(look, BodyMesh(), MakeMaterial("Rezo/Lit", Color::white, "MeatBody"));

    GameObject& telegraph = BossPart(root, "AimTelegraph", {0, 0.04f - pivot, kRadius * 0.6f});
    auto& line = AddLook(telegraph, LaunchLineMesh(), MakeMaterial("Rezo/Particle", Color::white, "MeatLaunchLine"));
    line.castShadows = false;
    telegraph.SetActive(false);

    GameObject& remains = BossPart(root, "Remains", {0, -pivot, 0});
    AddLook(remains, RemainsMesh(), MakeMaterial("Rezo/Lit", Color::white, "MeatRemains")).castShadows = false;
    remains.SetActive(false);

    GameObject& burstAt = BossPart(root, "DeathBurst", {0, 1.5f - pivot, 0});
    BurstDef chunks;
    chunks.count = 60;
    chunks.lifetime = MinMax(0.6f, 1.3f);
    chunks.speed = MinMax(4, 10);
    chunks.size = MinMax(0.25f, 0.6f);
    chunks.from = Color(0.85f, 0.15f, 0.15f, 1);
    chunks.to = Color(0.4f, 0.05f, 0.07f, 1);
    chunks.radius = 1.2f;
    chunks.gravity = 2.0f;
    chunks.alpha = true;
    ParticleSystem& burst = AddBurst(burstAt, chunks, "MeatChunks");

    GameObject& dragObject = BossPart(root, "DragAudio", {0, 0, 0});
    auto& drag = dragObject.AddComponent<AudioSource>();
    drag.clip = SoundLibrary::Get("meat_drag");
    drag.loop = true;
    drag.volume = 0.5f;
    drag.playOnAwake = false;

    auto& meat = root.AddComponent<MeatBoss>();
    meat.meatTraceTemplate = MeatTraceTemplate();
    meat.meatBossAudio = voice;
    meat.meatBossDragAudio = drag;
    meat.smashMeatClip = SoundLibrary::Get("meat_smash");
    meat.aimClip = SoundLibrary::Get("meat_aim");
    meat.deathClip = SoundLibrary::Get("meat_death");
    meat.bossMusic = SoundLibrary::Get("music_meat");
    meat.aimTelegraph = telegraph;
    meat.touchVolume = touch;
    meat.remains = remains;
    meat.deathBurst = burst;
    root.AddComponent<Animator>(AnimatorController::Get("meat"));
}

}  // namespace

TemplateRef MeatBossTemplate() {
    return std::make_shared<Template>("MeatBoss", [](GameObject& root) { BuildMeatBoss(root); });
}

TemplateRef MeatTraceTemplate() {
    static const TemplateRef trace = std::make_shared<Template>("MeatTrace", [](GameObject& root) {
        // Laid with its rotation (90, r, 0): its local z is the world's down, so the trigger's
        // depth rises from the floor.
        root.SetLayer(LayerMask::NameToLayer("Hazard"));
        auto& sprite = root.AddComponent<SpriteRenderer>();
        sprite.sprite = TraceSprite();
        sprite.size = Vec2(2.3f, 2.3f);
        // The picture is drawn as a mask of its shapes: the colour is the smear's, fresh and bright.
        sprite.color = Color(0.9f, 0.1f, 0.12f, 1);
        root.AddComponent<BoxCollider>(Vec3(1.9f, 1.9f, 1.0f), Vec3(0, 0, -0.5f)).SetIsTrigger(true);
        root.AddComponent<MeatBossTrace>();
    });
    return trace;
}

void BuildMeatInRoom(GameObject& room, const ModuleBoss& boss, const std::string& nextScene) {
    static const TemplateRef meatTemplate = MeatBossTemplate();
    GameObject& m = GameObject::CreateChild("MeatBoss", room.transform());
    meatTemplate->BuildInto(m);
    m.transform().SetLocalPosition(boss.pose.position + Vec3{0, BossPivotHeight, 0});
    m.transform().SetLocalRotation(Euler({0, boss.pose.yaw, 0}));

    // The end pad shows from the start, dark; at the boss's death the lit one takes its place.
    GameObject& dark = BossPart(room, "EndPadDark", boss.wayOut + Vec3{0, 0.1f, 0});
    AddLook(dark, std::make_shared<Mesh>(Primitives::Box({4, 0.2f, 4})),
            MakeMaterial("Rezo/Lit", Color(0.18f, 0.2f, 0.24f), "EndPadDark"))
        .castShadows = false;
    GameObject& lit = BuildEndPad(room, boss.wayOut + Vec3{0, 1, 0});
    if (auto* end = lit.GetComponent<BetaEndScript>()) end->nextScene = nextScene;
    GameObject& glow = BossPart(lit, "EndGlow", {0, 1.5f, 0});
    auto& light = glow.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Color(0.3f, 1.0f, 0.7f);
    light.range = 9;
    light.intensity = 2.5f;
    lit.SetActive(false);
    m.GetComponent<MeatBoss>()->portal = lit;
}

}  // namespace rezo
