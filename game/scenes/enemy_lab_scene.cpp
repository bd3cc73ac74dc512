#include "game/scenes/enemy_lab_scene.h"

#include "engine/audio/group_audio_mixer.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/audio_controller.h"
#include "game/core/event_manager.h"
#include "game/enemies/drop_item_controller.h"
#include "game/templates/player_rig.h"
#include "game/templates/life_orb_template.h"
#include "game/templates/enemies/robot_template.h"
#include "game/scenes/scene_blocks.h"

#include <string>

namespace rezo {
namespace {

constexpr float kRoomHalf = 15.0f;
constexpr float kWallHeight = 2.5f;

// Bakes the lab's navigation mesh once its colliders are in the world, before any robot's
// first frame sends it walking.
class EnemyLabNavBake : public Behaviour {
protected:
    void Start() override { NavMesh::Build(gameObject().scene(), LayerMask::GetMask("Ground", "Wall")); }
};

void BuildRoom(Scene& scene) {
    MaterialRef floor = MakeMaterial("Rezo/Lit", Color(0.28f, 0.30f, 0.27f), "LabFloor");
    MaterialRef wall = MakeMaterial("Rezo/Lit", Color(0.45f, 0.40f, 0.36f), "LabWall");
    MaterialRef cover = MakeMaterial("Rezo/Lit", Color(0.62f, 0.55f, 0.40f), "LabCover");
    AddBlock(scene, "Floor", {0, -0.25f, 0}, {2 * kRoomHalf, 0.5f, 2 * kRoomHalf}, floor, "Ground")
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    const float at = kRoomHalf + 0.5f, length = 2 * kRoomHalf + 2;
    AddBlock(scene, "WallNorth", {0, kWallHeight / 2, at}, {length, kWallHeight, 1}, wall, "Wall");
    AddBlock(scene, "WallSouth", {0, kWallHeight / 2, -at}, {length, kWallHeight, 1}, wall, "Wall");
    AddBlock(scene, "WallEast", {at, kWallHeight / 2, 0}, {1, kWallHeight, length}, wall, "Wall");
    AddBlock(scene, "WallWest", {-at, kWallHeight / 2, 0}, {1, kWallHeight, length}, wall, "Wall");
    // Cover the robots must path around.
    AddBlock(scene, "CoverA", {-5, 0.75f, 3}, {5, 1.5f, 1}, cover, "Wall");
    AddBlock(scene, "CoverB", {5, 0.75f, 6}, {1, 1.5f, 5}, cover, "Wall");
    AddBlock(scene, "CoverC", {0, 1.5f, 10}, {2, 3, 2}, cover, "Wall");

    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Euler({55, -35, 0}));
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.1f;
    light.color = Color(1.0f, 0.95f, 0.86f);
}

}  // namespace

void BuildEnemyLabScene(Scene& scene) {
    RenderSettings::Reset();
    GameObject& controller = scene.CreateGameObject("GameController");
    controller.AddComponent<EnemyLabNavBake>();
    controller.AddComponent<EventManager>();
    controller.AddComponent<AudioController>().mixer = GroupAudioMixer::MakeDefault();
    auto& drops = controller.AddComponent<DropItemController>();
    drops.dropableItems = {LifeOrbTemplate()};
    drops.numItems = 4;

    BuildRoom(scene);

    // The lab hands out the heavy weapon, whose push shows best against a crowd.
    SpawnPlayerRig(controller, {0, 0, -10}, "Hammer");

    const TemplateRef robot = RobotTemplate();
    const Vec3 robots[] = {{-8, 0, 8}, {0, 0, 6}, {8, 0, 10}, {-10, 0, -2}, {10, 0, 0}};
    for (const Vec3& at : robots) Instantiate(*robot, at, LookRotation({0, 0, -1}));
}

}  // namespace rezo
