/*
 * Builds the scientist's laboratory: the scientist, Franken and his operating table, and four
 * coils with the floor zones they electrify. BuildScientistInRoom turns the module's pose into a
 * ScientistLabDef, and BuildScientistLab makes the pieces and links them. Both bosses have their
 * origin BossPivotHeight above the floor, so their bodies and colliders are lowered by the same
 * amount to touch it. For each coil a mark, crown, live zone and warning are made at one spot,
 * with the crown and zone stored at the same index in the scientist's lists. Zones, warnings and
 * Franken's punch start inactive, waiting to be switched on.
 */
#include "game/templates/bosses/scientist_template.h"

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
#include "engine/render/mesh_builder.h"
#include "game/bosses/franken_script.h"
#include "game/bosses/scientist_boss.h"
#include "game/effects/coil_charge_warning.h"
#include "game/enemies/zona_dano.h"
#include "game/templates/bosses/boss_parts.h"
#include "game/templates/bullet_template.h"

#include <memory>

namespace rezo {
namespace {

// Some colours serve several parts: kStitch also paints shoes, the goggles' strap and the floor
// cables, and kRags the table's straps, so a change to one shows in more places than its name
// suggests.
const Color kCoat(0.92f, 0.93f, 0.9f), kTrousers(0.2f, 0.2f, 0.24f), kSkinPale(0.95f, 0.8f, 0.68f),
    kHairWhite(0.97f, 0.97f, 1.0f), kGoggle(0.3f, 0.9f, 0.4f), kGun(0.35f, 0.35f, 0.4f), kGunGlow(0.4f, 1.0f, 0.5f),
    kFlesh(0.42f, 0.62f, 0.36f), kFleshDark(0.3f, 0.45f, 0.26f), kRags(0.25f, 0.2f, 0.16f), kBolt(0.7f, 0.7f, 0.72f),
    kStitch(0.12f, 0.1f, 0.1f), kCopper(0.72f, 0.42f, 0.2f), kSpark(0.55f, 0.9f, 1.0f);

// Turns are in degrees about the part's own centre; {90, 0, 0} lays an upright cylinder along z,
// as for the gun's barrel, and {0, 0, 90} lays it along x, as for the neck bolts.
Mat4 At(const Vec3& p, const Vec3& euler = {0, 0, 0}, const Vec3& scale = Vec3(1)) { return TRS(p, Euler(euler), scale); }

// The material is white and the colours come from the mesh parts, so one material can serve a
// whole figure. Callers keep the result in a static to ask for it once.
MaterialRef Painted(const char* name) {
    return MakeMaterial("Rezo/Lit", Color::white, name);
}

// The mesh is modelled round `at`, which becomes the piece's pivot. Limbs are therefore drawn
// hanging below their origin, so that turning the object swings them from the hip or shoulder.
GameObject& Piece(GameObject& parent, const std::string& name, const Vec3& at, MeshBuilder& b, const MaterialRef& look) {
    GameObject& o = BossPart(parent, name, at);
    AddLook(o, b.BuildShared(name), look);
    return o;
}

// The scientist's parts, from his feet: Body, Body/LegL, Body/LegR, Body/Torso, Body/Torso/Head,
// Body/Torso/ArmL, Body/Torso/ArmR (holding the gun, whose muzzle is returned).
Transform& BuildScientistBody(GameObject& root) {
    static const MaterialRef look = Painted("ScientistPainted");
    // Undoes the root's height above the floor, so the heights below are measured from his feet.
    GameObject& body = BossPart(root, "Body", {0, -BossPivotHeight, 0});
    for (int side = 0; side < 2; ++side) {
        MeshBuilder leg;
        leg.Append(Primitives::Box({0.22f, 0.8f, 0.24f}), At({0, -0.4f, 0}), kTrousers);
        // The shoe's sole meets the floor exactly: hip 0.82, less 0.76 to the shoe's centre, less
        // half its 0.12 height, is 0.
        leg.Append(Primitives::Box({0.24f, 0.12f, 0.36f}), At({0, -0.76f, 0.06f}), kStitch);
        Piece(body, side == 0 ? "LegL" : "LegR", {side == 0 ? -0.15f : 0.15f, 0.82f, 0}, leg, look);
    }
    MeshBuilder torso;
    torso.Append(Primitives::Box({0.62f, 0.75f, 0.38f}), At({0, 0.38f, 0}), kCoat);
    // The coat's tails hang below the belt.
    torso.Append(Primitives::Box({0.66f, 0.4f, 0.4f}), At({0, -0.12f, -0.02f}), kCoat);
    torso.Append(Primitives::Box({0.12f, 0.3f, 0.05f}), At({0.16f, 0.5f, 0.2f}), Color(0.3f, 0.5f, 0.9f));
    // Head and arms are made children of this piece, so they follow when the torso leans.
    GameObject& t = Piece(body, "Torso", {0, 0.85f, 0}, torso, look);
    MeshBuilder head;
    head.Append(Primitives::Sphere(0.22f, 12, 8), At({0, 0.24f, 0}), kSkinPale);
    head.Append(Primitives::Sphere(0.16f, 8, 6), At({-0.2f, 0.36f, -0.05f}), kHairWhite);
    head.Append(Primitives::Sphere(0.16f, 8, 6), At({0.2f, 0.36f, -0.05f}), kHairWhite);
    head.Append(Primitives::Sphere(0.15f, 8, 6), At({0, 0.44f, -0.12f}), kHairWhite);
    head.Append(Primitives::Box({0.4f, 0.08f, 0.06f}), At({0, 0.28f, 0.2f}), kStitch);
    // Lenses turned to face forward and set ahead of the strap.
    head.Append(Primitives::Cylinder(0.07f, 0.05f, 10), At({-0.09f, 0.28f, 0.23f}, {90, 0, 0}), kGoggle);
    head.Append(Primitives::Cylinder(0.07f, 0.05f, 10), At({0.09f, 0.28f, 0.23f}, {90, 0, 0}), kGoggle);
    Piece(t, "Head", {0, 0.78f, 0}, head, look);
    MeshBuilder armL;
    armL.Append(Primitives::Box({0.17f, 0.62f, 0.17f}), At({0, -0.3f, 0}), kCoat);
    armL.Append(Primitives::Sphere(0.09f, 8, 6), At({0, -0.65f, 0}), kSkinPale);
    // Hung from the shoulder, with the hand 0.65 below it.
    Piece(t, "ArmL", {-0.42f, 0.7f, 0}, armL, look);
    MeshBuilder armR;
    armR.Append(Primitives::Box({0.17f, 0.62f, 0.17f}), At({0, -0.3f, 0}), kCoat);
    armR.Append(Primitives::Sphere(0.09f, 8, 6), At({0, -0.65f, 0}), kSkinPale);
    // The ray gun, pointing ahead from the hand.
    armR.Append(Primitives::Box({0.12f, 0.16f, 0.42f}), At({0, -0.68f, 0.18f}), kGun);
    armR.Append(Primitives::Cylinder(0.06f, 0.2f, 8), At({0, -0.64f, 0.45f}, {90, 0, 0}), kGunGlow);
    GameObject& arm = Piece(t, "ArmR", {0.42f, 0.7f, 0}, armR, look);
    // Held out level, the gun points where he faces.
    arm.transform().SetLocalRotation(Euler({-80, 0, 0}));
    // The muzzle faces where he faces, level with the player's chest.
    GameObject& muzzle = BossPart(root, "FirePoint", {0.42f, 0.5f, 0.95f});
    // The muzzle hangs from the root and not from the arm, so moving the arm doesn't shift where
    // shots start.
    return muzzle.transform();
}

// Franken's parts: his first child is Body, with its origin at his feet (standing) or lying on
// the table; under it LegL, LegR, Torso, Torso/Head, Torso/ArmL, Torso/ArmR.
void BuildFrankenBody(GameObject& root) {
    static const MaterialRef look = Painted("FrankenPainted");
    GameObject& body = BossPart(root, "Body", {0, -BossPivotHeight, 0});
    // Both legs have the same shape; the side decides the name and the sign of x, with left at -x.
    for (int side = 0; side < 2; ++side) {
        MeshBuilder leg;
        leg.Append(Primitives::Box({0.42f, 1.05f, 0.46f}), At({0, -0.52f, 0}), kRags);
        leg.Append(Primitives::Box({0.46f, 0.26f, 0.62f}), At({0, -1.0f, 0.08f}), kStitch);
        Piece(body, side == 0 ? "LegL" : "LegR", {side == 0 ? -0.3f : 0.3f, 1.1f, 0}, leg, look);
    }
    MeshBuilder torso;
    torso.Append(Primitives::Box({1.3f, 1.1f, 0.75f}), At({0, 0.55f, 0}), kRags);
    // Narrower than the rags but 0.03 deeper, so bare flesh shows through in front and behind
    // while the rags still cover the sides. Equal depths would make the two surfaces flicker.
    torso.Append(Primitives::Box({1.0f, 0.5f, 0.78f}), At({0, 0.75f, 0}), kFlesh);
    // Reaches just past the flesh's front at 0.39, so the seam stays visible.
    torso.Append(Primitives::Box({0.9f, 0.05f, 0.05f}), At({0, 0.7f, 0.4f}), kStitch);
    GameObject& t = Piece(body, "Torso", {0, 1.1f, 0}, torso, look);
    MeshBuilder head;
    head.Append(Primitives::Box({0.6f, 0.62f, 0.58f}), At({0, 0.31f, 0}), kFlesh);
    head.Append(Primitives::Box({0.64f, 0.14f, 0.62f}), At({0, 0.66f, 0}), kFleshDark);  // flat skull
    head.Append(Primitives::Box({0.5f, 0.04f, 0.04f}), At({0, 0.5f, 0.3f}), kStitch);
    head.Append(Primitives::Box({0.1f, 0.06f, 0.04f}), At({-0.13f, 0.36f, 0.3f}), Color(1.0f, 0.95f, 0.5f));
    head.Append(Primitives::Box({0.1f, 0.06f, 0.04f}), At({0.13f, 0.36f, 0.3f}), Color(1.0f, 0.95f, 0.5f));
    // Lying sideways, each bolt runs from 0.21 to 0.51 out from the centre; the head is 0.3 wide
    // on each side, so about 0.2 sticks out.
    head.Append(Primitives::Cylinder(0.07f, 0.3f, 8), At({-0.36f, 0.2f, 0}, {0, 0, 90}), kBolt);
    head.Append(Primitives::Cylinder(0.07f, 0.3f, 8), At({0.36f, 0.2f, 0}, {0, 0, 90}), kBolt);
    Piece(t, "Head", {0, 1.1f, 0}, head, look);
    for (int side = 0; side < 2; ++side) {
        MeshBuilder arm;
        arm.Append(Primitives::Box({0.36f, 1.15f, 0.4f}), At({0, -0.55f, 0}), kFlesh);
        // A sleeve slightly thicker than the arm, wrapped round its top.
        arm.Append(Primitives::Box({0.4f, 0.3f, 0.44f}), At({0, -0.2f, 0}), kRags);
        arm.Append(Primitives::Box({0.46f, 0.36f, 0.46f}), At({0, -1.2f, 0}), kFleshDark);  // fist
        Piece(t, side == 0 ? "ArmL" : "ArmR", {side == 0 ? -0.86f : 0.86f, 1.0f, 0}, arm, look);
    }
}

// `at` is a point on the floor. The root is lifted to pivot height, and the colliders, body and
// agent offset each allow for that lift; changing one of them alone would sink him or leave him
// floating.
ScientistBoss& BuildScientist(GameObject& parent, const Vec3& at, float yaw) {
    GameObject& root = BossPart(parent, "Scientist", at + Vec3{0, BossPivotHeight, 0}, {0, yaw, 0});
    root.SetLayer(LayerMask::NameToLayer("Boss"));
    RigidbodyDef bodyDef;
    // Physics doesn't push a kinematic body, which leaves moving him to the navigation agent.
    bodyDef.isKinematic = true;
    bodyDef.useGravity = false;
    root.AddComponent<Rigidbody>(bodyDef);
    // 1.9 tall and centred 0.95 above the floor, so the solid stands exactly on it.
    root.AddComponent<CapsuleCollider>(0.45f, 1.9f, CapsuleAxis::Y, Vec3(0, 0.95f - BossPivotHeight, 0));
    // The trigger reaches 0.15 beyond the capsule on each side, so it is touched by things that
    // the solid keeps from coming closer.
    root.AddComponent<BoxCollider>(Vec3(1.2f, 1.9f, 1.2f), Vec3(0, 0.95f - BossPivotHeight, 0)).SetIsTrigger(true);
    AgentDef agentDef;
    agentDef.speed = 1.5f;
    agentDef.radius = 0.45f;
    agentDef.height = 1.9f;
    // Keeps the origin at pivot height above the walkable surface; at zero the agent would draw it
    // down and put his legs through the floor.
    agentDef.baseOffset = BossPivotHeight;
    // The agent won't turn him towards his path, so he can walk one way and face another; his
    // facing has to be set elsewhere.
    agentDef.updateRotation = false;
    root.AddComponent<NavMeshAgent>(agentDef);
    auto& voice = root.AddComponent<AudioSource>();
    voice.playOnAwake = false;
    Transform& muzzle = BuildScientistBody(root);
    // A child with a source of its own, so the looping hum and his voice don't share one. The root
    // keeps a single source, the voice.
    GameObject& hum = BossPart(root, "Electricity", {0, 0, 0});
    auto& electricity = hum.AddComponent<AudioSource>();
    electricity.clip = SoundLibrary::Get("tesla_hum");
    electricity.loop = true;
    // Set to loop but not to start by itself; it stays silent until something plays it.
    electricity.playOnAwake = false;
    root.AddComponent<Animator>(AnimatorController::Get("scientist"));

    // One bullet template is kept and given to each scientist built.
    static const TemplateRef shot = EnemyBulletTemplate("ScientistRay");
    auto& boss = root.AddComponent<ScientistBoss>();
    // The muzzle was returned by BuildScientistBody, so the body has to be built before this.
    boss.firePoint = muzzle;
    boss.bullet = shot;
    boss.stopDistance = 9;
    boss.retreadDistance = 5;
    boss.startTimeBtwShoot = 1.2f;
    boss.timeBtwShoot = 1.2f;
    boss.scientistAudio = voice;
    boss.electricictyAudio = electricity;
    boss.scientistLaughClip = SoundLibrary::Get("scientist_laugh");
    boss.scientistDeathClip = SoundLibrary::Get("scientist_death");
    boss.scientistHurtClip = SoundLibrary::Get("scientist_hurt");
    boss.coilChargeClip = SoundLibrary::Get("coil_charge");
    boss.bossMusic = SoundLibrary::Get("music_scientist");
    return boss;
}

// Places Franken upright at the table's spot, at pivot height over the floor. Nothing here lays
// his body down; this sets up the components he needs both lying and standing, with the ones for
// the fight held back.
FrankenScript& BuildFranken(GameObject& parent, const Vec3& tableAt) {
    // He lies on the table facing the room and stands up where he lies.
    GameObject& root = BossPart(parent, "Franken", tableAt + Vec3{0, BossPivotHeight, 0}, {0, 180, 0});
    // Built before PunchHit is added, which keeps Body as his first child.
    BuildFrankenBody(root);
    root.SetLayer(LayerMask::NameToLayer("Boss"));
    RigidbodyDef bodyDef;
    bodyDef.mass = 400;
    // Kinematic to begin with, so neither gravity nor a push moves him off the table. The mass
    // counts once he is made dynamic.
    bodyDef.isKinematic = true;
    auto& body = root.AddComponent<Rigidbody>(bodyDef);
    // Stops knocks from toppling him once physics moves him; it makes no difference while he is
    // kinematic.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto& solid = root.AddComponent<CapsuleCollider>(0.7f, 2.9f, CapsuleAxis::Y, Vec3(0, 1.45f - BossPivotHeight, 0));
    // Off to begin with: the capsule is 2.9 tall and upright, and would stand as an unseen pillar
    // through the table. The trigger below stays on.
    solid.SetEnabled(false);
    // Reaches from 0.2 to 2.8 above the floor.
    root.AddComponent<BoxCollider>(Vec3(1.7f, 2.6f, 1.4f), Vec3(0, 1.5f - BossPivotHeight, 0)).SetIsTrigger(true);
    root.AddComponent<AudioSource>().playOnAwake = false;
    // Sits ahead of him: 1.6 deep and centred at 1.3, it covers z 0.5 to 2.1. It has its own
    // object so that the blow can be switched on and off apart from his body.
    GameObject& punch = BossPart(root, "PunchHit", {0, 1.3f - BossPivotHeight, 1.3f});
    punch.SetLayer(LayerMask::NameToLayer("Boss"));
    punch.AddComponent<BoxCollider>(Vec3(1.8f, 1.8f, 1.6f)).SetIsTrigger(true);
    // Left inactive so that standing near him doesn't count as being punched.
    punch.SetActive(false);
    root.AddComponent<Animator>(AnimatorController::Get("franken"));
    auto& franken = root.AddComponent<FrankenScript>();
    // FrankenScript gets the whole punch object here, not just its collider.
    franken.attackCol = punch;
    franken.frankenScreamClip = SoundLibrary::Get("franken_scream");
    franken.frankenAngryClip = SoundLibrary::Get("franken_angry");
    franken.frankenDeathClip = SoundLibrary::Get("franken_death");
    franken.frankenHitClip = SoundLibrary::Get("franken_hit");
    franken.frankenAliveClip = SoundLibrary::Get("franken_alive");
    return franken;
}

// `at` is the floor point under the table's middle. The slab spans y 0.89 to 1.01 and the legs end
// at 0.9, slightly inside it, so no gap shows.
void BuildTable(GameObject& parent, const Vec3& at) {
    static const MaterialRef look = Painted("LabTable");
    MeshBuilder table;
    table.Append(Primitives::Box({1.7f, 0.12f, 3.4f}), At({0, 0.95f, 0}), Color(0.62f, 0.64f, 0.66f));
    table.Append(Primitives::Box({0.16f, 0.9f, 0.16f}), At({-0.7f, 0.45f, -1.5f}), Color(0.3f, 0.3f, 0.32f));
    table.Append(Primitives::Box({0.16f, 0.9f, 0.16f}), At({0.7f, 0.45f, -1.5f}), Color(0.3f, 0.3f, 0.32f));
    table.Append(Primitives::Box({0.16f, 0.9f, 0.16f}), At({-0.7f, 0.45f, 1.5f}), Color(0.3f, 0.3f, 0.32f));
    table.Append(Primitives::Box({0.16f, 0.9f, 0.16f}), At({0.7f, 0.45f, 1.5f}), Color(0.3f, 0.3f, 0.32f));
    // Straps and the power cables running off to the coils.
    table.Append(Primitives::Box({1.75f, 0.14f, 0.16f}), At({0, 1.0f, -0.6f}), kRags);
    table.Append(Primitives::Box({1.75f, 0.14f, 0.16f}), At({0, 1.0f, 0.8f}), kRags);
    // The cables lie on the floor at x 1.2 to each side, clear of the slab's edge at 0.85.
    table.Append(Primitives::Box({0.12f, 0.05f, 5.0f}), At({-1.2f, 0.03f, 0}), kStitch);
    table.Append(Primitives::Box({0.12f, 0.05f, 5.0f}), At({1.2f, 0.03f, 0}), kStitch);
    Piece(parent, "OperatingTable", at, table, look);
}

// A coil: a copper column whose crown glows when it charges (the crown's renderer is the coil
// the scientist swaps the material of).
GameObject& BuildCoil(GameObject& parent, int index, const Vec3& at, const MaterialRef& normal) {
    // The column's material is fixed here, while the crown's comes from the caller, who also gives
    // it to the scientist as the resting one.
    static const MaterialRef base = Painted("TeslaBase");
    // Column and crown are siblings at the same spot, each with its own renderer, so changing the
    // crown's material leaves the copper alone.
    GameObject& column = BossPart(parent, "TeslaBase" + std::to_string(index), at);
    column.SetLayer(LayerMask::NameToLayer("Wall"));
    MeshBuilder b;
    b.Append(Primitives::Cylinder(0.7f, 0.4f, 16), At({0, 0.2f, 0}), Color(0.25f, 0.25f, 0.28f));
    b.Append(Primitives::Cylinder(0.25f, 2.4f, 12), At({0, 1.4f, 0}), kCopper);
    AddLook(column, b.BuildShared("TeslaColumn"), base);
    // Solid from the floor to 3.2, wider than the thin column so that bodies keep clear of the
    // rings.
    column.AddComponent<CapsuleCollider>(0.6f, 3.2f, CapsuleAxis::Y, Vec3(0, 1.6f, 0));
    GameObject& crown = BossPart(parent, "TeslaCoil" + std::to_string(index), at);
    MeshBuilder c;
    for (int ring = 0; ring < 4; ++ring) {
        // The rings climb and narrow: y 1.2, 1.58, 1.96 and 2.34, with radii 0.42, 0.38, 0.34 and
        // 0.30.
        const float y = 1.2f + 0.38f * static_cast<float>(ring);
        c.Append(Primitives::Torus(0.42f - 0.04f * static_cast<float>(ring), 0.07f, 16, 6), At({0, y, 0}), Color::white);
    }
    c.Append(Primitives::Sphere(0.45f, 14, 10), At({0, 3.0f, 0}), Color::white);
    AddLook(crown, c.BuildShared("TeslaCrown"), normal).castShadows = false;
    // The crown is returned, not the column, since the caller needs the part that glows.
    return crown;
}

// A coil's zone: live wires over the floor, hidden until the coil bites.
GameObject& BuildZone(GameObject& parent, int index, const Vec3& at, float size) {
    // Partly see-through, so the floor still shows beneath the live zone.
    static const MaterialRef plate = MakeMaterial("Rezo/Particle", Color(0.45f, 0.85f, 1.0f, 0.55f), "TeslaZoneLive");
    GameObject& zone = BossPart(parent, "ZonaDeDaño" + std::to_string(index), at);
    zone.SetLayer(LayerMask::NameToLayer("Hazard"));
    MeshBuilder floor;
    floor.Append(Primitives::Box({size, 0.04f, size}), At({0, 0.05f, 0}), Color::white);
    for (int k = -2; k <= 2; ++k) {
        // Spreads five wires evenly and turns each a little more than the last. For a size of 10
        // they lie at -4, -2, 0, 2 and 4, turned -24, -12, 0, 12 and 24 degrees.
        const float off = static_cast<float>(k) * size / 5;
        floor.Append(Primitives::Box({size, 0.06f, 0.08f}), At({0, 0.07f, off}, {0, 12.0f * static_cast<float>(k), 0}), Color::white);
    }
    AddLook(zone, floor.BuildShared("TeslaZoneFloor"), plate).castShadows = false;
    // Covers the whole square from the floor to 1.6 up; a trigger, so it doesn't block anyone
    // walking in or out.
    zone.AddComponent<BoxCollider>(Vec3(size, 1.6f, size), Vec3(0, 0.8f, 0)).SetIsTrigger(true);
    zone.AddComponent<ZonaDaño>();
    // A child of the zone, so the sparks show and vanish with it.
    GameObject& sparks = BossPart(zone, "Sparks", {0, 0.2f, 0});
    BurstDef d;
    d.lifetime = MinMax(0.15f, 0.35f);
    d.speed = MinMax(2, 5);
    d.size = MinMax(0.06f, 0.14f);
    d.from = kSpark;
    d.to = Color::white;
    // Just under half the side, which keeps the sparks' source within the square.
    d.radius = size * 0.45f;
    AddGlow(sparks, d, 40, 60, "TeslaSparks");
    // Switched off last, once its parts are in place.
    zone.SetActive(false);
    return zone;
}

// The floor of a zone lit up while its coil charges: on the hazard layer, doing nothing itself.
GameObject& BuildZoneWarning(GameObject& parent, int index, const Vec3& at, float size) {
    static const MaterialRef look = MakeMaterial("Rezo/Particle", Color(1.0f, 0.8f, 0.2f, 0.35f), "TeslaZoneWarning");
    GameObject& warning = BossPart(parent, "TeslaZoneWarning" + std::to_string(index), at);
    warning.SetLayer(LayerMask::NameToLayer("Hazard"));
    MeshBuilder m;
    // Its top, at 0.055, lies below the live plate's at 0.07, so the live zone covers it if both
    // show.
    m.Append(Primitives::Box({size, 0.03f, size}), At({0, 0.04f, 0}), Color::white);
    AddLook(warning, m.BuildShared("TeslaZoneWarning"), look).castShadows = false;
    // The same box as in BuildZone, so what is warned of is what bites; the two sizes must change
    // together.
    warning.AddComponent<BoxCollider>(Vec3(size, 1.6f, size), Vec3(0, 0.8f, 0)).SetIsTrigger(true);
    warning.SetActive(false);
    return warning;
}

// The mark of a zone's reach, always on the floor: a dark rim with yellow corners.
void BuildZoneMark(GameObject& parent, int index, const Vec3& at, float size) {
    static const MaterialRef look = MakeMaterial("Rezo/Unlit", Color::white, "TeslaZoneMark");
    MeshBuilder m;
    // The strips are centred on the square's edges, so the rim reaches half its width, 0.08, past
    // the zone. For a size of 6 the strips lie at 3 and run from 2.92 to 3.08.
    const float h = size / 2, w = 0.16f;
    const Color rim(0.9f, 0.75f, 0.15f);
    m.Append(Primitives::Box({size, 0.02f, w}), At({0, 0.02f, h}), rim);
    m.Append(Primitives::Box({size, 0.02f, w}), At({0, 0.02f, -h}), rim);
    m.Append(Primitives::Box({w, 0.02f, size}), At({h, 0.02f, 0}), rim);
    m.Append(Primitives::Box({w, 0.02f, size}), At({-h, 0.02f, 0}), rim);
    GameObject& mark = BossPart(parent, "TeslaZoneMark" + std::to_string(index), at);
    // No collider is added here and it isn't switched off: the mark just shows where the zone will
    // be.
    AddLook(mark, m.BuildShared("TeslaZoneMark"), look).castShadows = false;
}

}  // namespace

// Franken is built before the scientist is linked to him, and the two coil materials are set
// before the loop, which hands them to the crowns and their warnings.
ScientistBoss& BuildScientistLab(GameObject& parent, const ScientistLabDef& def) {
    GameObject& kit = BossPart(parent, "ScientistLab", {0, 0, 0});
    BuildTable(kit, def.tableAt);
    FrankenScript& franken = BuildFranken(kit, def.tableAt);
    ScientistBoss& scientist = BuildScientist(kit, def.scientistAt, def.yaw);
    scientist.frankenstein = franken;
    // Shared by the four crowns at rest. BuildCoil takes it from this field, so it must be set
    // first or the crowns would be built without it.
    scientist.normalMat = MakeMaterial("Rezo/Lit", kCopper, "TeslaRest");
    scientist.electricMat = MakeMaterial("Rezo/Unlit", Color(0.65f, 0.95f, 1.0f), "TeslaCharged");
    // Four coils are expected: def.coils must hold at least that many positions.
    for (int i = 0; i < 4; ++i) {
        const Vec3 at = def.coils[static_cast<size_t>(i)];
        BuildZoneMark(kit, i, at, def.zoneSize);
        // The crown and its zone are added in the same pass, so index i in both lists means the
        // same coil. Skipping or reordering one would make a coil charge over another's zone.
        scientist.TeslaCoils.emplace_back(BuildCoil(kit, i, at, scientist.normalMat));
        scientist.ZonasDeDaño.emplace_back(BuildZone(kit, i, at, def.zoneSize));
        // The crown just added, reached through the list because BuildCoil's result went straight
        // into it.
        GameObject& crown = *scientist.TeslaCoils.back();
        auto& glow = crown.AddComponent<CoilChargeWarning>();
        // Works because BuildCoil puts the crown's look on this very object and not on a child.
        glow.crown = crown.GetComponent<Renderer>();
        glow.charged = scientist.electricMat;
        // The warning is handed to the crown's own component; the scientist's lists don't hold it.
        glow.warning = BuildZoneWarning(kit, i, at, def.zoneSize);
    }
    return scientist;
}

// Takes the scientist's position and yaw from the module. The table, coils and zone size keep the
// def's defaults, and the scene name is unused.
void BuildScientistInRoom(GameObject& room, const ModuleBoss& boss, const std::string&) {
    ScientistLabDef def;
    def.scientistAt = boss.pose.position;
    def.yaw = boss.pose.yaw;
    BuildScientistLab(room, def);
}

}  // namespace rezo
