/*
 * Builds a boss fight's arena and the boss in it. The boss is a tree of box and cone pieces under
 * one physics root, with its hit volumes, effects and sounds wired into its script. The arena
 * stacks a whole room floor over nine separate tiles, and gathers walls, decor, tiles and tile
 * centres into lists for the boss and the floor controller, which refer to each other. The room's
 * entry point builds all this around the room's origin first, then moves the boss to the pose the
 * module gives.
 */
#include "game/templates/bosses/oni_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/trail_renderer.h"
#include "game/bosses/oni_boss.h"
#include "game/bosses/oni_floor_controller.h"
#include "game/core/my_tags.h"
#include "game/effects/baked_mesh_emitter.h"
#include "game/effects/see_through_cover.h"
#include "game/templates/afterimage_rig.h"
#include "game/templates/bosses/boss_parts.h"
#include "game/templates/dungeon/scene_portal_template.h"

#include <memory>

namespace rezo {
namespace {

const Color kSkin(0.78f, 0.16f, 0.12f), kHakama(0.22f, 0.08f, 0.1f), kLacquer(0.08f, 0.07f, 0.08f),
    kGold(0.95f, 0.75f, 0.25f), kIvory(0.95f, 0.9f, 0.78f), kHair(0.05f, 0.05f, 0.06f), kEye(1.0f, 0.9f, 0.2f),
    kSteel(0.85f, 0.9f, 0.95f);

Mat4 At(const Vec3& p, const Vec3& euler = {0, 0, 0}, const Vec3& scale = Vec3(1)) { return TRS(p, Euler(euler), scale); }

// One white material shared by the body, the sword and the armour; the colours come from the
// meshes, so a change to this material shows on all of them.
MaterialRef Painted() {
    static const MaterialRef m = MakeMaterial("Rezo/Lit", Color::white, "OniPainted");
    return m;
}

// The name serves both the object and its mesh. The afterimage finds the pieces by these object
// names, so a renamed piece must be renamed in that list too.
GameObject& Piece(GameObject& parent, const std::string& name, const Vec3& at, MeshBuilder& b) {
    GameObject& o = BossPart(parent, name, at);
    AddLook(o, b.BuildShared(name), Painted());
    return o;
}

// Pointers into the built tree, which this struct does not own. BuildOniBody fills them all, and
// BuildOni uses them without a null check, so a piece left out there must be dropped here as well.
struct OniBody {
    GameObject* armour[4]{};
    GameObject* bladeTip = nullptr;
};

// Legs and torso hang from the hips, head and arms from the torso, and the sword from the right
// arm, so turning a parent carries what hangs on it. Limb meshes extend down from their object's
// origin, which makes that origin the joint to turn about. The root stands BossPivotHeight over
// the floor; taking that off the hips' height leaves them 1.5 above the floor.
OniBody BuildOniBody(GameObject& root) {
    OniBody out;
    MeshBuilder hips;
    hips.Append(Primitives::Box({1.4f, 0.9f, 1.0f}), At({0, -0.25f, 0}), kHakama);
    hips.Append(Primitives::Box({1.46f, 0.16f, 1.06f}), At({0, 0.18f, 0}), kGold);  // obi
    GameObject& hipsObject = Piece(root, "Hips", {0, 1.5f - BossPivotHeight, 0}, hips);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.36f : 0.36f;
        MeshBuilder leg;
        leg.Append(Primitives::Box({0.5f, 1.1f, 0.6f}), At({0, -0.6f, 0}), kHakama);
        leg.Append(Primitives::Box({0.36f, 0.3f, 0.7f}), At({0, -1.35f, 0.1f}), kLacquer);
        Piece(hipsObject, side == 0 ? "LegL" : "LegR", {x, -0.1f, 0}, leg);
    }
    MeshBuilder torso;
    torso.Append(Primitives::Box({1.5f, 1.3f, 0.85f}), At({0, 0.65f, 0}), kSkin);
    torso.Append(Primitives::Box({0.9f, 0.5f, 0.2f}), At({0, 0.45f, 0.4f}), Color(0.65f, 0.12f, 0.1f));
    GameObject& torsoObject = Piece(hipsObject, "Torso", {0, 0.3f, 0}, torso);

    MeshBuilder head;
    head.Append(Primitives::Box({0.8f, 0.8f, 0.75f}), At({0, 0.4f, 0}), kSkin);
    head.Append(Primitives::Cone(0.14f, 0.7f, 8), At({-0.3f, 1.0f, 0}, {0, 0, 22}), kIvory);
    head.Append(Primitives::Cone(0.14f, 0.7f, 8), At({0.3f, 1.0f, 0}, {0, 0, -22}), kIvory);
    head.Append(Primitives::Box({0.2f, 0.08f, 0.05f}), At({-0.18f, 0.52f, 0.38f}, {0, 0, -12}), kEye);
    head.Append(Primitives::Box({0.2f, 0.08f, 0.05f}), At({0.18f, 0.52f, 0.38f}, {0, 0, 12}), kEye);
    head.Append(Primitives::Cone(0.05f, 0.22f, 6), At({-0.16f, 0.12f, 0.38f}), kIvory);
    head.Append(Primitives::Cone(0.05f, 0.22f, 6), At({0.16f, 0.12f, 0.38f}), kIvory);
    head.Append(Primitives::Box({0.9f, 0.35f, 0.85f}), At({0, 0.86f, -0.05f}), kHair);
    head.Append(Primitives::Box({0.7f, 0.6f, 0.2f}), At({0, 0.5f, -0.45f}), kHair);
    Piece(torsoObject, "Head", {0, 1.3f, 0}, head);

    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.98f : 0.98f;
        MeshBuilder arm;
        arm.Append(Primitives::Box({0.42f, 0.9f, 0.45f}), At({0, -0.45f, 0}), kSkin);
        arm.Append(Primitives::Box({0.46f, 0.75f, 0.5f}), At({0, -1.2f, 0}), kLacquer);
        arm.Append(Primitives::Box({0.38f, 0.3f, 0.38f}), At({0, -1.7f, 0}), kSkin);
        GameObject& armObject = Piece(torsoObject, side == 0 ? "ArmL" : "ArmR", {x, 1.15f, 0}, arm);
        // Side 1 is the right arm, at positive x. The tip is found here too, so it is set once.
        if (side == 1) {
            // The long blade in the right hand, pointing ahead and up.
            MeshBuilder sword;
            sword.Append(Primitives::Box({0.12f, 0.7f, 0.12f}), At({0, 0.2f, 0}), kLacquer);
            sword.Append(Primitives::Box({0.34f, 0.06f, 0.34f}), At({0, 0.58f, 0}), kGold);
            sword.Append(Primitives::Box({0.06f, 2.6f, 0.2f}), At({0, 1.9f, 0}), kSteel);
            GameObject& nodachi = BossPart(armObject, "Nodachi", {0, -1.75f, 0.1f}, {70, 0, 0});
            AddLook(nodachi, sword.BuildShared("Nodachi"), Painted());
            // The blade's box is centred at 1.9 and is 2.6 long, so it ends at 3.2; the tip sits
            // 0.1 short of that. It has no look of its own and serves to carry the trail.
            out.bladeTip = &BossPart(nodachi, "BladeTip", {0, 3.1f, 0});
        }
    }
    // The four armour pieces: the shoulders, the breastplate and the skirt plates.
    auto plate = [&](GameObject& parent, const std::string& name, const Vec3& at, const Vec3& size) -> GameObject& {
        MeshBuilder b;
        b.Append(Primitives::Box(size), At({0, 0, 0}), kLacquer);
        // The gold bands stand out 0.02 from the plate on each side, so their faces do not
        // coincide with the lacquer's and flicker.
        b.Append(Primitives::Box({size.x + 0.04f, 0.06f, size.z + 0.04f}), At({0, -size.y / 2, 0}), kGold);
        b.Append(Primitives::Box({size.x + 0.04f, 0.06f, size.z + 0.04f}), At({0, 0, 0}), kGold);
        return Piece(parent, name, at, b);
    };
    // BuildOni copies these to the boss under the same indices: left shoulder, right shoulder,
    // chest, skirt. The break effects use another order.
    out.armour[0] = &plate(torsoObject, "ArmorShoulderL", {-1.0f, 1.2f, 0}, {0.7f, 0.4f, 0.8f});
    out.armour[1] = &plate(torsoObject, "ArmorShoulderR", {1.0f, 1.2f, 0}, {0.7f, 0.4f, 0.8f});
    out.armour[2] = &plate(torsoObject, "ArmorChest", {0, 0.75f, 0.45f}, {1.35f, 0.9f, 0.12f});
    out.armour[3] = &plate(hipsObject, "ArmorSkirt", {0, -0.45f, 0.5f}, {1.3f, 0.7f, 0.12f});
    return out;
}

// Shared by the armour breaks and the blood; the caller gives the starting colour.
BurstDef Shards(Color c) {
    BurstDef d;
    d.count = 24;
    d.lifetime = MinMax(0.5f, 1.0f);
    d.speed = MinMax(3, 7);
    d.size = MinMax(0.12f, 0.28f);
    d.from = c;
    d.to = kGold;
    d.gravity = 1.2f;
    d.sizeEnd = 0.6f;
    return d;
}

// The base for both the vanishing smoke and the tile dust. The slightly negative gravity lets it
// float up while drag slows its spread.
BurstDef Smoke() {
    BurstDef d;
    d.count = 40;
    d.lifetime = MinMax(0.7f, 1.3f);
    d.speed = MinMax(1, 3);
    d.size = MinMax(1.0f, 1.8f);
    d.from = Color(0.3f, 0.22f, 0.35f, 0.85f);
    d.to = Color(0.12f, 0.1f, 0.14f, 0.8f);
    d.radius = 1.0f;
    d.gravity = -0.1f;
    d.drag = 2;
    d.sizeEnd = 1.6f;
    d.alpha = true;
    return d;
}

// Takes the position of the body's origin, so its height must already include BossPivotHeight. The
// half turn faces the Oni towards negative z, where the arena has its doorway, until a caller sets
// another pose.
OniBoss& BuildOni(GameObject& parent, const Vec3& at) {
    GameObject& root = BossPart(parent, "Oni", at, {0, 180, 0});
    root.SetLayer(LayerMask::NameToLayer("Boss"));
    RigidbodyDef bodyDef;
    bodyDef.mass = 500;
    auto& body = root.AddComponent<Rigidbody>(bodyDef);
    // Collisions cannot tip it over or spin it, while it stays free to move on all three axes.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    // At 3.3 tall and centred 1.65 over the floor, the capsule's lower end just meets the floor.
    root.AddComponent<CapsuleCollider>(0.8f, 3.3f, CapsuleAxis::Y, Vec3(0, 1.65f - BossPivotHeight, 0));
    // The touch volume stays clear of the tiles, so walking from tile to tile ends no charge.
    root.AddComponent<BoxCollider>(Vec3(2.1f, 2.6f, 2.1f), Vec3(0, 1.9f - BossPivotHeight, 0)).SetIsTrigger(true);
    root.AddComponent<AudioSource>();
    const OniBody look = BuildOniBody(root);

    // The sword's hit volume is a box ahead of the body and does not follow the blade. Being 2.6
    // deep and centred 1.7 ahead, it reaches from 0.4 to 3.0 in front of the origin. It starts
    // inactive, so it touches nothing until it is switched on.
    GameObject& sword = BossPart(root, "SwordHit", {0, 1.5f - BossPivotHeight, 1.7f});
    sword.SetLayer(LayerMask::NameToLayer("Boss"));
    sword.AddComponent<BoxCollider>(Vec3(2.8f, 2.2f, 2.6f)).SetIsTrigger(true);
    sword.SetActive(false);

    auto& trail = look.bladeTip->AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.startWidth = 0.5f;
    trail.startColor = Color(1.0f, 0.35f, 0.25f, 0.9f);
    trail.endColor = Color(1.0f, 0.2f, 0.1f, 0);
    trail.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "NodachiTrail"));
    // Off at first, so the blade draws no streak while it is merely carried.
    trail.emitting = false;

    auto& oni = root.AddComponent<OniBoss>();
    oni.attackCol = sword;
    for (int i = 0; i < 4; ++i) oni.oniArmor[static_cast<size_t>(i)] = *look.armour[i];
    // In order: chest, skirt, left shoulder twice, right shoulder twice, as heights over the
    // floor. They follow the plates: the chest plate is at 1.5 + 0.3 + 0.75 = 2.55, the skirt at
    // 1.5 - 0.45 = 1.05 and the shoulders at 1.5 + 0.3 + 1.2 = 3.0. A plate moved in BuildOniBody
    // needs its effect moved here.
    const Vec3 effectAt[] = {{0, 2.6f, 0.5f}, {0, 1.1f, 0.6f}, {-1.0f, 3.0f, 0}, {-1.0f, 3.0f, 0},
                             {1.0f, 3.0f, 0}, {1.0f, 3.0f, 0}};
    for (int i = 0; i < 6; ++i) {
        GameObject& fx = BossPart(root, "ArmorBreak" + std::to_string(i), effectAt[i] - Vec3{0, BossPivotHeight, 0});
        // Even indices start in lacquer and odd ones in gold, so each shoulder's pair throws both
        // colours.
        oni.armorEffects.emplace_back(AddBurst(fx, Shards(i % 2 ? kGold : kLacquer), "OniArmorShards"));
    }
    GameObject& blood = BossPart(root, "Blood", {0, 2.2f - BossPivotHeight, 0});
    BurstDef bloodDef = Shards(Color(0.6f, 0.02f, 0.05f, 1));
    bloodDef.count = 50;
    oni.bloodEffect = AddBurst(blood, bloodDef, "OniBlood");
    oni.nodachiTrail = trail;
    oni.oniScreamClip = SoundLibrary::Get("oni_scream");
    oni.oniHitClip = SoundLibrary::Get("impact");
    oni.oniSwordClip = SoundLibrary::Get("oni_sword");
    oni.oniDeadClip = SoundLibrary::Get("oni_dead");
    oni.floorDestructionClip = SoundLibrary::Get("floor_destruction");
    oni.bossMusic = SoundLibrary::Get("music_oni");
    oni.frameRadius = 2;
    root.AddComponent<Animator>(AnimatorController::Get("oni"));

    // Vanishing, it leaves a red-rimmed copy of its pose behind (armour that has broken off is
    // left out, as it is inactive).
    AfterimageDef afterimage;
    // Paths from the root down through the names given in BuildOniBody. A new visible piece needs
    // its path here to appear in the copy.
    afterimage.parts = {"Hips",
                        "Hips/LegL",
                        "Hips/LegR",
                        "Hips/Torso",
                        "Hips/Torso/Head",
                        "Hips/Torso/ArmL",
                        "Hips/Torso/ArmR",
                        "Hips/Torso/ArmR/Nodachi",
                        "Hips/Torso/ArmorShoulderL",
                        "Hips/Torso/ArmorShoulderR",
                        "Hips/Torso/ArmorChest",
                        "Hips/ArmorSkirt"};
    afterimage.rimColor = Color(1.0f, 0.3f, 0.2f);
    afterimage.name = "OniAfterimage";
    oni.vanishAfterimage = &AddAfterimageRig(root, afterimage);
    // Between the camera and the player, the Oni fades so the player stays in sight.
    root.AddComponent<SeeThroughCover>();
    return oni;
}

}  // namespace

// Lays the arena out around the parent's origin, with the doorway towards negative z. The half
// width must exceed 6.5, or the walls beside the 15 wide doorway have no width left. For a half of
// 12, the nine tiles are 8 wide each.
OniBoss& BuildOniArena(GameObject& parent, const OniArenaDef& def) {
    const float half = def.half, tile = 2 * half / 3;
    GameObject& kit = BossPart(parent, "OniArena", {0, 0, 0});

    // The room as built: its floor a hair above the tiles, its walls, its decor.
    MaterialRef stone = MakeMaterial("Rezo/Lit", Color(0.36f, 0.32f, 0.3f), "OniRoomFloor");
    MaterialRef wallLook = MakeMaterial("Rezo/Lit", Color(0.45f, 0.12f, 0.1f), "OniRoomWall");
    // One unit thick and centred at -0.5, so its top is at height 0. The tiles' tops are at -0.05,
    // hidden beneath it for as long as it is there.
    GameObject& roomFloor = BossPart(kit, "RoomFloor", {0, -0.5f, 0});
    roomFloor.SetLayer(LayerMask::NameToLayer("Ground"));
    roomFloor.AddComponent<BoxCollider>(Vec3(2 * half, 1, 2 * half));
    AddLook(roomFloor, std::make_shared<Mesh>(Primitives::Box({2 * half, 1, 2 * half})), stone).castShadows = false;

    std::vector<Ref<GameObject>> walls;
    // Each wall built through here also joins the list handed to the boss. The barrier across the
    // doorway is built apart, so it is not in that list.
    auto wall = [&](const std::string& name, const Vec3& at, const Vec3& size) {
        GameObject& w = BossPart(kit, name, at);
        w.SetLayer(LayerMask::NameToLayer("Wall"));
        w.AddComponent<BoxCollider>(size);
        AddLook(w, std::make_shared<Mesh>(Primitives::Box(size)), wallLook);
        walls.emplace_back(w);
    };
    // The walls are 1 thick and centred half a unit outside the floor, so their inner faces meet
    // its edge. The north wall is 2 longer than the floor to close both corners.
    const float edge = half + 0.5f, side = 2 * half + 2, h = 3;
    wall("WallNorth", {0, h / 2, edge}, {side, h, 1});
    wall("WallEast", {edge, h / 2, 0}, {1, h, 2 * half});
    wall("WallWest", {-edge, h / 2, 0}, {1, h, 2 * half});
    // The width left on each side of the doorway. For a half of 12 the south side is 26 long, so
    // each piece is 5.5 wide, centred at 10.25, and runs from 7.5 to 13.
    const float jamb = (side - 15) / 2;
    wall("WallSouthL", {-(7.5f + jamb / 2), h / 2, -edge}, {jamb, h, 1});
    wall("WallSouthR", {7.5f + jamb / 2, h / 2, -edge}, {jamb, h, 1});
    // Across the doorway: nothing a player would see or bump into, but a charge stops there.
    GameObject& barrier = BossPart(kit, "ChargeStop", {0, h / 2, -edge});
    barrier.SetLayer(LayerMask::NameToLayer("Sensor"));
    barrier.AddComponent<BoxCollider>(Vec3(15, h, 1)).SetIsTrigger(true);

    // The decor that goes to the boss as its room: banners, lanterns and flames. Walls and floor
    // are handed over separately.
    std::vector<Ref<GameObject>> room;
    MaterialRef banner = MakeMaterial("Rezo/Lit", Color(0.9f, 0.85f, 0.75f), "OniBanner");
    MaterialRef lantern = MakeMaterial("Rezo/Unlit", Color(1.0f, 0.6f, 0.25f), "OniLantern");
    for (int i = -1; i <= 1; ++i) {
        GameObject& b = BossPart(kit, "Banner", {static_cast<float>(i) * 7, 1.9f, half - 0.05f});
        MeshBuilder m;
        m.Append(Primitives::Box({1.6f, 2.2f, 0.06f}), At({0, 0, 0}), Color::white);
        m.Append(Primitives::Box({0.9f, 0.9f, 0.07f}), At({0, 0.2f, 0}), Color(0.75f, 0.08f, 0.08f));
        AddLook(b, m.BuildShared("OniBanner"), banner);
        room.emplace_back(b);
    }
    for (int corner = 0; corner < 4; ++corner) {
        // The remainder picks the side in x and the quotient the side in z: corner 2 is at
        // negative x and positive z. Each lantern stands 1.2 in from both walls.
        const float x = corner % 2 ? half - 1.2f : -(half - 1.2f), z = corner / 2 ? half - 1.2f : -(half - 1.2f);
        GameObject& l = BossPart(kit, "Lantern", {x, 0, z});
        MeshBuilder m;
        m.Append(Primitives::Box({0.6f, 1.2f, 0.6f}), At({0, 0.6f, 0}), Color(0.5f, 0.48f, 0.45f));
        m.Append(Primitives::Box({0.9f, 0.15f, 0.9f}), At({0, 1.6f, 0}), Color(0.4f, 0.38f, 0.36f));
        AddLook(l, m.BuildShared("OniLanternStone"), stone);
        // Fills the gap between the stone base, which ends at 1.2, and the cap, which starts at
        // 1.525. It is an object of its own because it uses the unlit material.
        GameObject& flame = BossPart(l, "Flame", {0, 1.35f, 0});
        AddLook(flame, std::make_shared<Mesh>(Primitives::Box({0.4f, 0.35f, 0.4f})), lantern).castShadows = false;
        room.emplace_back(l);
        room.emplace_back(flame);
    }

    // The nine tiles, each with its warning glow, and the markers at their centres.
    GameObject& controllerObject = BossPart(kit, "OniFloorController", {0, 0, 0});
    auto& tiles = controllerObject.AddComponent<OniFloorController>();
    MaterialRef tileA = MakeMaterial("Rezo/Lit", Color(0.4f, 0.36f, 0.31f), "OniTileA");
    MaterialRef tileB = MakeMaterial("Rezo/Lit", Color(0.3f, 0.27f, 0.24f), "OniTileB");
    MaterialRef warning = MakeMaterial("Rezo/Particle", Color(1.0f, 0.15f, 0.05f, 0.8f), "OniTileWarning");
    std::vector<Ref<GameObject>> markers;
    for (int i = 0; i < 9; ++i) {
        // Tiles are numbered along x first, then along z, with tile 4 in the middle. Tile 5 is
        // column 2, row 1, so with 8 wide tiles its centre is at x = 8, z = 0.
        const Vec3 centre{(static_cast<float>(i % 3) - 1) * tile, 0, (static_cast<float>(i / 3) - 1) * tile};
        GameObject& t = BossPart(kit, "FloorTile" + std::to_string(i), centre + Vec3{0, -0.55f, 0});
        t.SetLayer(LayerMask::NameToLayer("Ground"));
        t.AddComponent<BoxCollider>(Vec3(tile, 1, tile));
        MeshBuilder m;
        // The look is 0.15 narrower than the collider, so a seam shows between tiles while the
        // ground under a walker has no gap.
        m.Append(Primitives::Box({tile - 0.15f, 1, tile - 0.15f}), At({0, 0, 0}), Color::white);
        m.Append(Primitives::Box({tile - 1.2f, 0.02f, 0.12f}), At({0, 0.5f, 0}, {0, 45, 0}), Color(0.3f, 0.28f, 0.25f));
        // With three tiles to a row, odd and even numbers alternate in both directions and give a
        // checkerboard.
        AddLook(t, m.BuildShared("OniTile"), (i % 2) ? tileB : tileA).castShadows = false;
        // Lies just over the tile and its diagonal stripe, with its top at -0.01, so the room
        // floor covers it as well. As a child of the tile it goes wherever the tile goes.
        GameObject& glow = BossPart(t, "Warning", {0, 0.53f, 0});
        AddLook(glow, std::make_shared<Mesh>(Primitives::Box({tile - 0.6f, 0.02f, tile - 0.6f})), warning).castShadows = false;
        glow.SetActive(false);
        // The same index is used for the tile and for its centre marker below; the two lists must
        // stay in step.
        tiles.floorTiles[static_cast<size_t>(i)] = t;
        // The markers stand at the height of a standing body's origin (the Oni's, the player's).
        markers.emplace_back(BossPart(kit, "TileCentre" + std::to_string(i), centre + Vec3{0, BossPivotHeight, 0}));
    }
    // Smoke recoloured as dust and spread over a radius of 3. The function is stored in the
    // template and captures nothing from this call, so it can run after the arena is built.
    tiles.floorFXTemplate = std::make_shared<Template>("TileBreak", [](GameObject& fx) {
        BurstDef dust = Smoke();
        dust.from = Color(0.55f, 0.5f, 0.42f, 0.85f);
        dust.to = Color(0.35f, 0.3f, 0.27f, 0.8f);
        dust.radius = 3;
        AddBurst(fx, dust, "OniTileDust");
    });

    OniBoss& oni = BuildOni(kit, {0, BossPivotHeight, 0});
    // The two scripts refer to each other, so both must exist before either link is set.
    oni.floor = tiles;
    tiles.oni = oni;
    oni.tilesPositions = markers;
    oni.room = room;
    oni.walls = walls;
    oni.roomFloor = roomFloor;
    // Two separate emitters, so the smoke where the Oni vanishes and the smoke where it returns
    // can be placed and played independently.
    GameObject& out = BossPart(kit, "SmokeOut", {0, 1, 0});
    oni.smokeOut = AddBurst(out, Smoke(), "OniSmoke");
    GameObject& in = BossPart(kit, "SmokeIn", {0, 1, 0});
    oni.smokeIn = AddBurst(in, Smoke(), "OniSmoke");

    // The way out, once the Oni is dead: a scene portal as elsewhere in the run, which
    // dissolves the player standing in it and then loads the next floor.
    GameObject& portal = BossPart(kit, "Portal", def.wayOut);
    BuildScenePortal(portal, def.nextScene);
    portal.SetTag(MyTags::PORTAL_TAG);
    // Hidden last, once it is fully built and tagged. The boss gets the reference here, as an
    // inactive portal cannot be walked into.
    portal.SetActive(false);
    oni.portal = portal;
    // The same scene the portal was built with; the two must be changed together.
    oni.sceneToGo = def.nextScene;
    return oni;
}

// Sets only the way out and the next scene, so the arena keeps its default size.
void BuildOniInRoom(GameObject& room, const ModuleBoss& boss, const std::string& nextScene) {
    OniArenaDef def;
    def.wayOut = boss.wayOut;
    def.nextScene = nextScene;
    OniBoss& oni = BuildOniArena(room, def);
    // Replaces the centre position and half turn from BuildOni with the module's pose. This is
    // local to the arena, which sits at the room's origin, so the room's coordinates fit
    // unchanged; an arena set off from there would shift the Oni too.
    oni.transform().SetLocalPosition(boss.pose.position + Vec3{0, BossPivotHeight, 0});
    oni.transform().SetLocalRotation(Euler({0, boss.pose.yaw, 0}));
}

}  // namespace rezo
