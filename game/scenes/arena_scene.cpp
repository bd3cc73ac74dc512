/*
 * Builds a walled test arena in code: lights, floor, walls, obstacles, hazards, the player, a
 * portal to the menu, and pickups and dummies to try things on. BuildArenaScene runs the steps in
 * order, starting by resetting the scene-wide render settings that BuildLights later changes. One
 * ArenaLook is passed to the building steps so that they share its materials. Positions are in
 * world units with the floor's top at height 0, and the walls and floor follow from the room
 * constants, while props and pickups have fixed places.
 */
#include "game/scenes/arena_scene.h"

#include "engine/audio/group_audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/audio_controller.h"
#include "game/core/event_manager.h"
#include "game/core/my_tags.h"
#include "game/core/pasiva.h"
#include "game/templates/bullet_template.h"
#include "game/templates/dummy_template.h"
#include "game/templates/dungeon/scene_portal_template.h"
#include "game/templates/player_rig.h"
#include "game/templates/improvement_pickup_template.h"
#include "game/templates/life_orb_template.h"
#include "game/templates/passive_pickup_template.h"
#include "game/templates/weapon_pickup_template.h"
#include "game/templates/gun_rig.h"
#include "game/scenes/scene_blocks.h"

#include <algorithm>

namespace rezo {
namespace {

constexpr float kRoomHalf = 14.0f;  // the floor is 28 x 28 units
// Low enough that the pillars, 3 units tall, stand half a unit above the walls.
constexpr float kWallHeight = 2.5f;
constexpr float kWallThickness = 1.0f;

// The materials are made when an ArenaLook is constructed, so a second one would make a second
// set; pass the existing one by reference.
struct ArenaLook {
    MaterialRef floor = MakeMaterial("Rezo/Lit", Color(0.30f, 0.33f, 0.38f), "ArenaFloor");
    MaterialRef floorLines = MakeMaterial("Rezo/Lit", Color(0.22f, 0.50f, 0.62f), "ArenaFloorLines");
    MaterialRef wall = MakeMaterial("Rezo/Lit", Color(0.46f, 0.42f, 0.52f), "ArenaWall");
    MaterialRef wallTrim = MakeMaterial("Rezo/RimGlow", Color(0.30f, 0.85f, 1.0f), "ArenaWallTrim");
    MaterialRef crate = MakeMaterial("Rezo/Lit", Color(0.72f, 0.52f, 0.30f), "ArenaCrate");
    MaterialRef pillar = MakeMaterial("Rezo/Lit", Color(0.58f, 0.60f, 0.66f), "ArenaPillar");
    MaterialRef spikes = MakeMaterial("Rezo/Lit", Color(0.85f, 0.20f, 0.18f), "ArenaSpikes");
    MaterialRef pit = MakeMaterial("Rezo/Unlit", Color(0.02f, 0.02f, 0.04f), "ArenaPit");
    MaterialRef pitRim = MakeMaterial("Rezo/Lit", Color(0.95f, 0.75f, 0.15f), "ArenaPitRim");
};

void BuildFloor(Scene& scene, const ArenaLook& look) {
    // The slab is 0.5 thick and centred at -0.25, which puts its top at height 0, where the other
    // blocks stand.
    GameObject& floor = AddBlock(scene, "Floor", {0, -0.25f, 0}, {2 * kRoomHalf, 0.5f, 2 * kRoomHalf}, look.floor,
                                 "Ground");
    floor.GetComponent<MeshRenderer>()->castShadows = false;
    // A grid of thin inlaid lines gives the floor scale and motion under the camera.
    MeshBuilder lines;
    // Seven lines each way, from -12 to 12 in steps of 4, go into a single mesh and so a single
    // renderer.
    for (int i = -3; i <= 3; ++i) {
        const float at = static_cast<float>(i) * 4.0f;
        // The strips are 0.02 high and centred at 0.005, so they rise 0.015 above the floor; level
        // with it, the two surfaces would flicker. They stop half a unit short of the walls.
        lines.Append(Primitives::Box({2 * kRoomHalf - 1, 0.02f, 0.06f}), TRS({0, 0.005f, at}, kIdentity, Vec3(1)));
        lines.Append(Primitives::Box({0.06f, 0.02f, 2 * kRoomHalf - 1}), TRS({at, 0.005f, 0}, kIdentity, Vec3(1)));
    }
    GameObject& grid = scene.CreateGameObject("FloorLines");
    auto& r = grid.AddComponent<MeshRenderer>(lines.BuildShared("FloorLines"), look.floorLines);
    r.castShadows = false;
}

void BuildWalls(Scene& scene, const ArenaLook& look) {
    const float y = kWallHeight / 2;
    // Half the thickness is added so that the inner faces lie on the floor's edge: the centres are
    // at 14.5 and the faces at 14.
    const float at = kRoomHalf + kWallThickness / 2;
    // Two thicknesses longer than the room, 30 units, so that the walls overlap at the corners and
    // leave no gap.
    const float length = 2 * kRoomHalf + 2 * kWallThickness;
    AddBlock(scene, "WallNorth", {0, y, at}, {length, kWallHeight, kWallThickness}, look.wall, "Wall");
    AddBlock(scene, "WallSouth", {0, y, -at}, {length, kWallHeight, kWallThickness}, look.wall, "Wall");
    AddBlock(scene, "WallEast", {at, y, 0}, {kWallThickness, kWallHeight, length}, look.wall, "Wall");
    AddBlock(scene, "WallWest", {-at, y, 0}, {kWallThickness, kWallHeight, length}, look.wall, "Wall");
    // A glowing trim along the top of the walls.
    MeshBuilder trim;
    // At 14.05 and 0.12 wide, the strip reaches from 13.99 to 14.11, so it stands out 0.01 from
    // the wall's inner face and can be seen from inside. Half its height rises above the wall.
    trim.Append(Primitives::Box({length, 0.12f, 0.12f}), TRS({0, kWallHeight, at - 0.45f}, kIdentity, Vec3(1)));
    trim.Append(Primitives::Box({length, 0.12f, 0.12f}), TRS({0, kWallHeight, -at + 0.45f}, kIdentity, Vec3(1)));
    trim.Append(Primitives::Box({0.12f, 0.12f, length}), TRS({at - 0.45f, kWallHeight, 0}, kIdentity, Vec3(1)));
    trim.Append(Primitives::Box({0.12f, 0.12f, length}), TRS({-at + 0.45f, kWallHeight, 0}, kIdentity, Vec3(1)));
    scene.CreateGameObject("WallTrim").AddComponent<MeshRenderer>(trim.BuildShared("WallTrim"), look.wallTrim);
}

void BuildObstacles(Scene& scene, const ArenaLook& look) {
    const Vec3 pillars[] = {{-6, 0, 6}, {6, 0, 6}, {-6, 0, -6}, {6, 0, -6}};
    for (size_t i = 0; i < std::size(pillars); ++i) {
        // The table gives points on the floor; half the height is added because a block is placed
        // by its centre.
        AddBlock(scene, "Pillar" + std::to_string(i), pillars[i] + Vec3(0, 1.5f, 0), {1.4f, 3.0f, 1.4f},
                 look.pillar, "Wall");
    }
    AddBlock(scene, "Crate0", {-2.5f, 0.5f, 9.5f}, {1.0f, 1.0f, 1.0f}, look.crate, "Wall");
    AddBlock(scene, "Crate1", {-1.4f, 0.5f, 9.8f}, {1.0f, 1.0f, 1.0f}, look.crate, "Wall");
    AddBlock(scene, "Crate2", {10.0f, 0.5f, -1.5f}, {1.0f, 1.0f, 2.2f}, look.crate, "Wall");
    AddBlock(scene, "LowWall", {-9.5f, 0.6f, -1.0f}, {4.0f, 1.2f, 0.6f}, look.wall, "Wall");
}

// A trigger volume the player's hit box reacts to by its tag.
GameObject& AddVolume(Scene& scene, const std::string& name, const char* tag, const Vec3& center, const Vec3& size) {
    GameObject& o = scene.CreateGameObject(name);
    o.SetTag(tag);
    o.SetLayer(LayerMask::NameToLayer("Hazard"));
    o.transform().SetPosition(center);
    auto& trigger = o.AddComponent<BoxCollider>(size);
    // A trigger reports overlaps without blocking, so the player can walk into the volume.
    trigger.SetIsTrigger(true);
    return o;
}

void BuildHazards(Scene& scene, const ArenaLook& look) {
    // Spikes: a patch of red cones, -100 life on touch.
    GameObject& spikes = AddVolume(scene, "Spikes", MyTags::SPIKE_TAG, {9.0f, 0.4f, 9.0f}, {3.0f, 0.8f, 3.0f});
    MeshBuilder cones;
    for (int x = 0; x < 4; ++x) {
        for (int z = 0; z < 4; ++z) {
            // The cones run from -1.1 to 1.09 on both axes around the volume's centre. With their
            // radius of 0.22 they stay inside the 3 unit trigger, so none sticks out where
            // touching it would do nothing.
            const Vec3 at(-1.1f + 0.73f * static_cast<float>(x), -0.15f, -1.1f + 0.73f * static_cast<float>(z));
            cones.Append(Primitives::Cone(0.22f, 0.6f, 10), TRS(at, kIdentity, Vec3(1)));
        }
    }
    spikes.AddComponent<MeshRenderer>(cones.BuildShared("Spikes"), look.spikes);

    // A pit: falling in is death.
    GameObject& pit = AddVolume(scene, "Pit", MyTags::DEATH_COLLISION_TAG, {-9.0f, 0.4f, -9.0f}, {2.6f, 0.8f, 2.6f});
    GameObject& hole = GameObject::CreateChild("PitHole", pit.transform());
    // Relative to the volume's centre at 0.4, this puts the plate from 0 to 0.04 above the floor,
    // high enough to cover the grid line that crosses it at x = -8.
    hole.transform().SetLocalPosition({0, -0.38f, 0});
    auto& holeRenderer = hole.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({2.6f, 0.04f, 2.6f})), look.pit);
    holeRenderer.castShadows = false;
    MeshBuilder rim;
    // Each bar is 0.2 wide and centred 1.4 out, so its inner edge at 1.3 meets the edge of the 2.6
    // unit plate. The bars are 3 long to close the corners.
    rim.Append(Primitives::Box({3.0f, 0.1f, 0.2f}), TRS({0, 0, 1.4f}, kIdentity, Vec3(1)));
    rim.Append(Primitives::Box({3.0f, 0.1f, 0.2f}), TRS({0, 0, -1.4f}, kIdentity, Vec3(1)));
    rim.Append(Primitives::Box({0.2f, 0.1f, 3.0f}), TRS({1.4f, 0, 0}, kIdentity, Vec3(1)));
    rim.Append(Primitives::Box({0.2f, 0.1f, 3.0f}), TRS({-1.4f, 0, 0}, kIdentity, Vec3(1)));
    GameObject& rimObject = GameObject::CreateChild("PitRim", pit.transform());
    rimObject.transform().SetLocalPosition({0, -0.35f, 0});
    rimObject.AddComponent<MeshRenderer>(rim.BuildShared("PitRim"), look.pitRim);
}

void BuildLights(Scene& scene) {
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Euler({55, -35, 0}));
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.1f;
    light.color = Color(1.0f, 0.96f, 0.88f);
    const Vec3 lamps[] = {{-10, 2.2f, 10}, {10, 2.2f, -10}};
    // Paired with the lamps by index, so a lamp added above needs a colour here too.
    const Color colours[] = {Color(0.3f, 0.8f, 1.0f), Color(1.0f, 0.5f, 0.3f)};
    for (size_t i = 0; i < std::size(lamps); ++i) {
        GameObject& lamp = scene.CreateGameObject("Lamp" + std::to_string(i));
        lamp.transform().SetPosition(lamps[i]);
        auto& point = lamp.AddComponent<Light>();
        point.type = LightType::Point;
        point.color = colours[i];
        point.intensity = 1.6f;
        point.range = 9;
    }
    // These belong to the whole scene, not to a light, so the reset in BuildArenaScene has to come
    // before this step.
    RenderSettings::Get().fogStart = 40;
    RenderSettings::Get().fogEnd = 110;
}

// Weapon pickups for every player bullet type along the north wall, improvements on the east,
// dummies to shoot at in the middle, a life orb by the spikes, the passives on the west.
void BuildPickupsAndDummies() {
    const size_t types = PlayerBulletTypeNames().size();
    // At least 1, because the gun index below is a remainder and dividing by zero is undefined.
    const size_t guns = std::max<size_t>(PlayerGunNames().size(), 1);
    for (size_t i = 0; i < types; ++i) {
        // Spreads the pickups evenly from x = -11 to 11: five types would stand at -11, -5.5, 0,
        // 5.5 and 11. The divisor is kept at 1 or more, so a single type lands at -11 instead of
        // dividing by zero.
        const float x = -11.0f + 22.0f * static_cast<float>(i) / static_cast<float>(std::max<size_t>(types - 1, 1));
        WeaponPickupDef def;
        // Each bullet type appears once while the guns repeat in turn: with three guns, types 0 to
        // 4 would get guns 0, 1, 2, 0 and 1.
        def.actualWepon = static_cast<int>(i % guns);
        def.actualBullet = static_cast<int>(i);
        Instantiate(*WeaponPickupTemplate(def), {x, 0, 12.0f}, kIdentity);
    }
    for (int i = 0; i < 3; ++i) {
        ImprovementPickupDef def;
        def.improve = i;
        // The three improvements stand at z = 4, 1 and -2.
        Instantiate(*ImprovementPickupTemplate(def), {12.0f, 0, 4.0f - 3.0f * static_cast<float>(i)}, kIdentity);
    }
    const Vec3 dummies[] = {{-3, 0, 4}, {0, 0, 6}, {3, 0, 4}};
    // They face down the z axis, towards the side where the player starts at z = -4.
    for (const Vec3& at : dummies) Instantiate(*DummyTemplate(), at, LookRotation({0, 0, -1}));
    Instantiate(*LifeOrbTemplate(), {6.5f, 0.6f, 9.0f}, kIdentity);
    // The passives along the west wall: three slots, so three of them at most.
    const std::vector<const Pasiva*> passives = OfferedPasivas();
    for (size_t i = 0; i < passives.size(); ++i) {
        // Placed from the north end southwards, 2.4 apart: z = 11, 8.6 and 6.2 for the first
        // three.
        Instantiate(*PassivePickupTemplate(*passives[i]), {-12.0f, 0, 11.0f - 2.4f * static_cast<float>(i)}, kIdentity);
    }
}

}  // namespace

void BuildArenaScene(Scene& scene) {
    RenderSettings::Reset();  // the look is scene-wide: start from the defaults
    // The event manager and audio controller are set up on this object before it is handed to
    // SpawnPlayerRig, so they are already there when the player is built.
    GameObject& controller = scene.CreateGameObject("GameController");
    controller.AddComponent<EventManager>();
    auto& audio = controller.AddComponent<AudioController>();
    audio.mixer = GroupAudioMixer::Game();

    // Made once here and shared by the steps below, so blocks of one sort use the same material.
    const ArenaLook look;
    BuildLights(scene);
    BuildFloor(scene, look);
    BuildWalls(scene, look);
    BuildObstacles(scene, look);
    BuildHazards(scene, look);

    SpawnPlayerRig(controller, {0, 0, -4});
    // The way back to the menu: a scene portal in the free corner.
    SpawnScenePortal(scene, {9, 0, -9}, kMenuSceneName);
    BuildPickupsAndDummies();
}

}  // namespace rezo
