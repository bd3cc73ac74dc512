/*
 * Assembles the PC boss's arena from meshes and a face texture generated in code, and returns the
 * PCBoss that runs it. BuildPCInRoom turns the module's entry into a PCArenaDef, and BuildPCArena
 * does the rest. The machine comes first, because the hole, spiked arms, arm enemies and cameras
 * are stored in its fields as they are built, and the entry sensor is pointed back at it. Those
 * pieces hang under one "PCArena" object, while the sensor hangs directly under the room. The
 * hole, spiked arms and cameras are left inactive, so something else has to switch them on.
 */
#include "game/templates/bosses/pc_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera_director.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/texture.h"
#include "game/bosses/pc_arm_script.h"
#include "game/bosses/pc_boss.h"
#include "game/bosses/r4f4_face_anim.h"
#include "game/bosses/sensor_script.h"
#include "game/templates/bosses/boss_parts.h"
#include "game/templates/enemies/arm_template.h"

#include <cmath>
#include <memory>

namespace rezo {
namespace {

// Scales, then turns (in degrees), then moves a mesh part, so the part turns about its own origin
// and not the object's.
Mat4 At(const Vec3& p, const Vec3& euler = {0, 0, 0}, const Vec3& scale = Vec3(1)) { return TRS(p, Euler(euler), scale); }

// Compares squared distances to spare a square root. The result is 1 inside and 0 outside, with
// the rim itself outside, so callers test it against 0.
float Disc(float u, float v, float cu, float cv, float r) {
    const float du = u - cu, dv = v - cv;
    return du * du + dv * dv < r * r ? 1.0f : 0.0f;
}

// Both ends count as inside, so bars that share an edge leave no gap.
bool Bar(float u, float v, float u0, float u1, float v0, float v1) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; }

// Within a cell (u and v 0..1, v up): an eye, a mouth, per face.
Color FaceCell(int face, float u, float v) {
    // Returned wherever no feature covers the point, so the features are tested first.
    const Color back(0.02f, 0.05f, 0.04f, 1);
    switch (face) {
        case 0: {  // at rest: round green eyes and a flat smile
            const Color c(0.3f, 1.0f, 0.5f, 1);
            if (Disc(u, v, 0.3f, 0.62f, 0.1f) > 0 || Disc(u, v, 0.7f, 0.62f, 0.1f) > 0) return c;
            if (Bar(u, v, 0.28f, 0.72f, 0.26f, 0.32f)) return c;
            // The mouth's corners overlap the flat bar (u 0.28 to 0.30, v 0.30 to 0.32), which
            // joins the smile into one shape.
            if (Bar(u, v, 0.22f, 0.3f, 0.3f, 0.38f) || Bar(u, v, 0.7f, 0.78f, 0.3f, 0.38f)) return c;
            return back;
        }
        case 1: {  // hurt: red squints and an open mouth
            const Color c(1.0f, 0.25f, 0.2f, 1);
            if (Bar(u, v, 0.2f, 0.42f, 0.6f, 0.66f) || Bar(u, v, 0.58f, 0.8f, 0.6f, 0.66f)) return c;
            // Inside the larger disc but not the smaller: a ring 0.05 thick.
            if (Disc(u, v, 0.5f, 0.3f, 0.12f) > 0 && Disc(u, v, 0.5f, 0.3f, 0.07f) == 0) return c;
            return back;
        }
        case 2: {  // scary: slanted orange eyes, a jagged grin
            const Color c(1.0f, 0.6f, 0.1f, 1);
            // The eyes slope down towards the nose: the left one's centre line falls from 0.68 at
            // u 0.2 to about 0.59 at u 0.42, and the right one's climbs from 0.6 at u 0.58 to
            // about 0.69 at u 0.8.
            const float slantL = 0.68f - (u - 0.2f) * 0.4f, slantR = 0.6f + (u - 0.58f) * 0.4f;
            if (u > 0.18f && u < 0.42f && v > slantL - 0.05f && v < slantL + 0.05f) return c;
            if (u > 0.58f && u < 0.82f && v > slantR - 0.05f && v < slantR + 0.05f) return c;
            // A zigzag from 0 to 0.08 that repeats every 0.1 of u, six times across the mouth. At
            // u 0.25 it is 0 and the band covers v 0.24 to 0.34; at u 0.3 it is 0.08 and the band
            // covers 0.32 to 0.42.
            const float tooth = std::fabs(std::fmod(u * 10.0f, 1.0f) - 0.5f) * 0.16f;
            if (u > 0.2f && u < 0.8f && v > 0.24f + tooth && v < 0.34f + tooth) return c;
            return back;
        }
        default: {  // beaten: grey crosses and a line
            const Color c(0.6f, 0.62f, 0.65f, 1);
            for (float cu : {0.3f, 0.7f}) {
                const float du = u - cu, dv = v - 0.62f;
                // Two diagonal strokes, du = dv and du = -dv, clipped to a small square round the
                // eye's centre.
                if (std::fabs(du) < 0.11f && std::fabs(dv) < 0.11f && (std::fabs(du - dv) < 0.025f || std::fabs(du + dv) < 0.025f)) return c;
            }
            if (Bar(u, v, 0.3f, 0.7f, 0.28f, 0.32f)) return c;
            return back;
        }
    }
}

// The face sheet: four faces two by two, each a cell of half the sheet; the screen shows one
// cell at a time (its texture scaled by a half, the offset picking the cell).
TextureRef FaceSheet() {
    // Drawn on the first call and then shared by later ones.
    static const TextureRef sheet = [] {
        TextureRef t = Texture::Generate(256, 256, [](float u, float v) {
            // The halves of u and v pick the column and row. An offset of (1, 1.5) is (0, 0.5)
            // modulo 1, so it lands in column 0, row 1: face 1, hurt.
            const int cu = u < 0.5f ? 0 : 1, cv = v < 0.5f ? 0 : 1;
            // Offsets (0,0) rest, (1,1.5) hurt, (1.5,0) scary, (1.5,1.5) beaten, taken modulo 1.
            const int face = cu == 0 ? (cv == 0 ? 0 : 1) : (cv == 0 ? 2 : 3);
            // Stretches the cell back to 0..1 for FaceCell: u 0.75 in column 1 gives (0.75 - 0.5)
            // * 2 = 0.5.
            const float lu = (u - 0.5f * static_cast<float>(cu)) * 2, lv = (v - 0.5f * static_cast<float>(cv)) * 2;
            // Scan lines across the screen.
            const float scan = std::fmod(lv * 40.0f, 1.0f) < 0.5f ? 1.0f : 0.8f;
            Color c = FaceCell(face, lu, lv);
            // The dark lines keep 0.8 of the colour; alpha stays 1 so the screen is opaque
            // throughout.
            return Color(c.r * scan, c.g * scan, c.b * scan, 1);
        }, "PCFaceSheet");
        // The face offsets go past 1, so the texture must repeat for them to wrap round to the
        // right cell.
        t->wrap = TextureWrap::Repeat;
        return t;
    }();
    return sheet;
}

// Builds the cabinet, its screen and the boss component, with the origin at the foot of the front
// face and the body reaching back to z 3. The fields for the hole, arms and cameras are left for
// BuildPCArena to fill.
PCBoss& BuildMachine(GameObject& parent, const Vec3& at) {
    GameObject& root = BossPart(parent, "Boss_PC", at);
    root.SetLayer(LayerMask::NameToLayer("Boss"));
    static const MaterialRef cabinet = MakeMaterial("Rezo/Lit", Color::white, "PCCabinet");
    MeshBuilder body;
    const Color dark(0.16f, 0.17f, 0.2f), trim(0.35f, 0.36f, 0.42f), red(1.0f, 0.2f, 0.15f);
    body.Append(Primitives::Box({9, 5.5f, 3}), At({0, 2.75f, 1.5f}), dark);
    body.Append(Primitives::Box({9.3f, 0.3f, 3.3f}), At({0, 5.6f, 1.5f}), trim);
    body.Append(Primitives::Box({9.3f, 0.4f, 3.3f}), At({0, 0.2f, 1.5f}), trim);
    // Six fins a side, from y 0.9 to 2.5, standing a little out of the front and clear of the
    // screen's frame.
    for (int k = 0; k < 6; ++k) {
        const float y = 0.9f + 0.32f * static_cast<float>(k);
        body.Append(Primitives::Box({1.4f, 0.12f, 0.2f}), At({-3.6f, y, -0.05f}), trim);
        body.Append(Primitives::Box({1.4f, 0.12f, 0.2f}), At({3.6f, y, -0.05f}), trim);
    }
    body.Append(Primitives::Sphere(0.14f, 8, 6), At({-3.6f, 4.6f, -0.05f}), red);
    body.Append(Primitives::Sphere(0.14f, 8, 6), At({3.6f, 4.6f, -0.05f}), red);
    // Cables from its sides into the floor.
    body.Append(Primitives::Cylinder(0.18f, 3.0f, 8), At({-5.0f, 1.2f, 0.5f}, {0, 0, 30}), Color(0.08f, 0.08f, 0.1f));
    body.Append(Primitives::Cylinder(0.18f, 3.0f, 8), At({5.0f, 1.2f, 0.5f}, {0, 0, -30}), Color(0.08f, 0.08f, 0.1f));
    AddLook(root, body.BuildShared("PCCabinet"), cabinet);
    // Matches the main box alone (x -4.5 to 4.5, y 0 to 5.5, z 0 to 3); the cables and fins stick
    // out of it.
    root.AddComponent<BoxCollider>(Vec3(9, 5.5f, 3), Vec3(0, 2.75f, 1.5f));
    root.AddComponent<AudioSource>().playOnAwake = false;

    // The screen: a frame (slot 0) round the face sheet (slot 1).
    GameObject& screen = BossPart(root, "Screen", {0, 3.1f, -0.05f});
    MeshBuilder s;
    s.Append(Primitives::Box({4.6f, 3.0f, 0.12f}), At({0, 0, 0}), Color(0.1f, 0.1f, 0.12f));
    // Parts appended from here on go to the second material slot.
    s.BeginSubMesh();
    // Turned a quarter so the sheet stands upright on the front face.
    s.Append(Primitives::Box({2.6f, 4.2f, 0.04f}), At({0, 0, -0.08f}, {0, 0, 90}), Color::white);
    auto& screenLook = screen.AddComponent<MeshRenderer>(s.BuildShared("PCScreen"),
                                                         MakeMaterial("Rezo/Lit", Color::white, "PCScreenFrame"));
    MaterialRef face = MakeMaterial("Rezo/Unlit", Color::black, "PCFace");
    face->SetMainTexture(FaceSheet());
    // Half the sheet fills the screen: at offset (0, 0) it shows u and v 0 to 0.5, the resting
    // face.
    face->SetMainTextureScale({0.5f, 0.5f});
    // The order must follow the submeshes, frame first and face second, or the face would be drawn
    // on the frame.
    screenLook.SetSharedMaterials({screenLook.sharedMaterial(), face});
    screenLook.castShadows = false;

    root.AddComponent<Animator>(AnimatorController::Get("pc_boss"));
    auto& faceAnim = root.AddComponent<R4F4FaceAnim>();
    faceAnim.r4F4Screen = screenLook;
    auto& boss = root.AddComponent<PCBoss>();
    // The animator has to be on the root before this lookup.
    boss.anim = root.GetComponent<Animator>();
    boss.angryBossClip = SoundLibrary::Get("pc_angry");
    boss.alarmClip = SoundLibrary::Get("pc_alarm");
    boss.bip01 = SoundLibrary::Get("pc_bip");
    boss.spikeClip = SoundLibrary::Get("pc_spike");
    boss.holeClip = SoundLibrary::Get("pc_hole");
    boss.bossMusic = SoundLibrary::Get("music_pc");
    return boss;
}

// Lies flat just above the floor, the rings a little higher than the dark disc so that they show
// over it.
GameObject& BuildHole(GameObject& parent) {
    static const MaterialRef look = MakeMaterial("Rezo/Unlit", Color::white, "PCArmHole");
    MeshBuilder m;
    m.Append(Primitives::Cylinder(1.1f, 0.02f, 24), At({0, 0.03f, 0}), Color(0.02f, 0.01f, 0.02f));
    m.Append(Primitives::Torus(1.15f, 0.08f, 24, 4), At({0, 0.05f, 0}), Color(1.0f, 0.15f, 0.1f));
    m.Append(Primitives::Torus(0.6f, 0.05f, 20, 4), At({0, 0.05f, 0}), Color(0.6f, 0.05f, 0.05f));
    GameObject& hole = BossPart(parent, "ArmHole", {0, 0, 0});
    AddLook(hole, m.BuildShared("PCArmHole"), look).castShadows = false;
    hole.SetActive(false);
    return hole;
}

// The index goes into the name alone; each arm is built at the same spot, the centre of its
// parent.
GameObject& BuildSpikedArm(GameObject& parent, int index) {
    static const MaterialRef look = MakeMaterial("Rezo/Lit", Color::white, "PCSpikedArm");
    // One mesh serves the eight arms.
    static const MeshRef spikes = [] {
        MeshBuilder m;
        const Color steel(0.75f, 0.78f, 0.85f), dark(0.25f, 0.25f, 0.3f);
        m.Append(Primitives::Cylinder(0.35f, 1.2f, 10), At({0, 0.6f, 0}), dark);
        m.Append(Primitives::Cone(0.32f, 1.1f, 10), At({0, 1.7f, 0}), steel);
        m.Append(Primitives::Cone(0.2f, 0.9f, 8), At({0.35f, 0.8f, 0}, {0, 0, -35}), steel);
        m.Append(Primitives::Cone(0.2f, 0.9f, 8), At({-0.35f, 0.8f, 0}, {0, 0, 35}), steel);
        m.Append(Primitives::Cone(0.2f, 0.9f, 8), At({0, 0.8f, 0.35f}, {35, 0, 0}), steel);
        m.Append(Primitives::Torus(0.75f, 0.1f, 16, 4), At({0, 0.03f, 0}), Color(1.0f, 0.2f, 0.1f));
        return m.BuildShared("PCSpikedArm");
    }();
    // Its origin stands level with the player's, as a boss's does, so its blow throws the player
    // back along the ground; the spikes rise from the floor below it.
    GameObject& arm = BossPart(parent, "PCArm" + std::to_string(index), {0, BossPivotHeight, 0});
    arm.SetLayer(LayerMask::NameToLayer("Hazard"));
    // Lowered by the height the arm was raised, which puts the spikes' foot back on the floor.
    GameObject& spike = BossPart(arm, "Spikes", {0, -BossPivotHeight, 0});
    AddLook(spike, spikes, look);
    // Spans from the floor to 2.2 above it, whatever the pivot height. As a trigger it reports
    // contact without blocking.
    arm.AddComponent<BoxCollider>(Vec3(1.3f, 2.2f, 1.3f), Vec3(0, 1.1f - BossPivotHeight, 0)).SetIsTrigger(true);
    arm.AddComponent<PC_ArmScript>();
    // Bursting out of the floor each time it shows.
    arm.AddComponent<Animator>(AnimatorController::Get("pc_arm"));
    arm.SetActive(false);
    return arm;
}

// Both points are in the parent's space, which is why their difference gives a local rotation.
// They must not coincide, since a zero direction has no facing.
GameObject& BuildCinematicCamera(GameObject& parent, const std::string& name, const Vec3& at, const Vec3& lookAt, float fov) {
    GameObject& cam = BossPart(parent, name, at);
    cam.transform().SetLocalRotation(LookRotation(lookAt - at));
    cam.AddComponent<CinematicCamera>().fieldOfView = fov;
    cam.SetActive(false);
    return cam;
}

}  // namespace

// Positions in the def are relative to the parent. The arm enemies' spots and the room camera are
// fixed numbers here, so changing the def doesn't move them.
PCBoss& BuildPCArena(GameObject& parent, const PCArenaDef& def) {
    GameObject& kit = BossPart(parent, "PCArena", {0, 0, 0});
    PCBoss& boss = BuildMachine(kit, def.machineAt);
    boss.armHole = BuildHole(kit);
    for (int k = 0; k < 8; ++k) boss.Arms.emplace_back(BuildSpikedArm(kit, k));
    // The arm enemies round the walls, asleep until a cut wakes them.
    static const TemplateRef sleeper = StoredInactive(ArmTemplate());
    // The order here is the order of ArmsShoot and of the numbers in the names. The last pair
    // stands beside the machine at its default place, 2.5 clear of its sides.
    const Vec3 spots[8] = {{-13, 0, 10}, {13, 0, 10}, {-16, 0, 1}, {-13, 0, -6},
                           {16, 0, 1},   {13, 0, -6}, {-7, 0, 13}, {7, 0, 13}};
    for (int k = 0; k < 8; ++k) {
        // The spots are local and are turned into world space here; without that, a room away from
        // the world's origin or turned would get its arms in the wrong place.
        GameObject& arm = Instantiate(*sleeper, kit.transform().TransformPoint(spots[k]), kit.transform().rotation(), &kit.transform());
        arm.SetName("ArmShoot" + std::to_string(k));
        boss.ArmsShoot.emplace_back(arm);
    }
    // 3.1 is the height of the screen's centre in BuildMachine; the two must change together.
    const Vec3 face = def.machineAt + Vec3{0, 3.1f, 0};
    // Index 0 in Cams looks at the face from 9 in front of the machine; index 1 looks down over
    // the room.
    boss.Cams.emplace_back(BuildCinematicCamera(kit, "CinematicFace", def.machineAt + Vec3{0, 4.5f, -9}, face, 50));
    boss.Cams.emplace_back(BuildCinematicCamera(kit, "CinematicRoom", {0, 24, -20}, {0, 0, 3}, 55));

    GameObject& sensor = BossPart(parent, "BossSensor", {0, 0, 0});
    sensor.SetLayer(LayerMask::NameToLayer("Sensor"));
    // Raised by half its height, so the box rests on the floor: y 0 to 3 by default.
    sensor.AddComponent<BoxCollider>(def.inside, Vec3{0, def.inside.y / 2, 0}).SetIsTrigger(true);
    sensor.AddComponent<SensorScript>().pcBoss = boss;
    return boss;
}

// The scene name is unused. Of the pose just the position is taken, so the machine keeps facing -z
// whatever its yaw.
void BuildPCInRoom(GameObject& room, const ModuleBoss& boss, const std::string&) {
    PCArenaDef def;
    def.machineAt = boss.pose.position;
    BuildPCArena(room, def);
}

}  // namespace rezo
