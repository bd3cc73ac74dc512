/*
 * Builds the enemy test room and checks the environment setting that picks its opening section.
 * The builder lays down the controller, the room, the player and the trap corner, and then adds an
 * EnemyLabSections component, which does the actual spawning once the scene starts. The navigation
 * bake also waits for the start, so that it sees the colliders placed here. The setting is
 * interpreted by EnemyLabSections::SectionOf both in the check and in the builder, so the two
 * agree on which names are valid.
 */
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
#include "game/roster/enemy_roster.h"
#include "game/templates/enemies/trap_builders.h"
#include "game/enemies/activate_object.h"
#include "game/enemies/damage_test.h"
#include "game/enemies/tramp.h"
#include "game/scenes/enemy_lab_sections.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/physics/rigidbody.h"
#include <cstdlib>
#include "game/scenes/scene_blocks.h"

#include <string>

namespace rezo {
namespace {

// Half the inner side: the floor runs from -15 to 15 on x and z, and the walls follow from it.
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
    // Half a unit thick and centred at -0.25, so the top surface lies at exactly y = 0, the height
    // everything else here is placed against.
    AddBlock(scene, "Floor", {0, -0.25f, 0}, {2 * kRoomHalf, 0.5f, 2 * kRoomHalf}, floor, "Ground")
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    // Walls are 1 thick, so a centre at 15.5 puts the inner face at 15, flush with the floor's
    // edge. A length of 32 reaches from -16 to 16, out to the neighbouring walls' outer faces,
    // which closes the corners.
    const float at = kRoomHalf + 0.5f, length = 2 * kRoomHalf + 2;
    AddBlock(scene, "WallNorth", {0, kWallHeight / 2, at}, {length, kWallHeight, 1}, wall, "Wall");
    AddBlock(scene, "WallSouth", {0, kWallHeight / 2, -at}, {length, kWallHeight, 1}, wall, "Wall");
    AddBlock(scene, "WallEast", {at, kWallHeight / 2, 0}, {1, kWallHeight, length}, wall, "Wall");
    AddBlock(scene, "WallWest", {-at, kWallHeight / 2, 0}, {1, kWallHeight, length}, wall, "Wall");
    // Cover the robots must path around.
    AddBlock(scene, "CoverA", {-5, 0.75f, 3}, {5, 1.5f, 1}, cover, "Wall");
    // Cover shares the "Wall" layer with the outer walls, which puts it in the mask the navigation
    // bake uses. On another layer, paths would be planned straight through it.
    AddBlock(scene, "CoverB", {5, 0.75f, 6}, {1, 1.5f, 5}, cover, "Wall");
    AddBlock(scene, "CoverC", {0, 1.5f, 10}, {2, 3, 2}, cover, "Wall");

    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Euler({55, -35, 0}));
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.1f;
    light.color = Color(1.0f, 0.95f, 0.86f);
}

// The traps' corner: a spike trap and a pool of acid, a test pad that knocks back whatever steps
// on it, a floor switch that lights a lamp, and a plate that does nothing.
void BuildTrapCorner(Scene& scene) {
    GameObject& spikes = scene.CreateGameObject("LabSpikeTrap");
    spikes.transform().SetPosition({-11, 0, -11});
    BuildSpikeTrap(spikes, {3, 3}, 3, 40);
    GameObject& acid = scene.CreateGameObject("LabDamageZone");
    acid.transform().SetPosition({-11, 0, -5.5f});
    BuildDamageZone(acid, {3, 3});

    MaterialRef pad = MakeMaterial("Rezo/Lit", Color(0.85f, 0.3f, 0.3f), "LabTestPad");
    // Flat pads walked over: their block's solid box gives way to a trigger volume.
    auto flat = [](GameObject& o) -> GameObject& {
        // This has to run before a pad gets its trigger box: at that moment the block's own solid
        // box is the one to be found and disabled.
        o.GetComponent<BoxCollider>()->SetEnabled(false);
        return o;
    };
    GameObject& test = flat(AddBlock(scene, "LabDamageTest", {11, 0.03f, -11}, {2.5f, 0.06f, 2.5f}, pad, "Hazard"));
    // The box is 1.5 high and its centre is raised by 0.75, so it starts at the pad's middle and
    // reaches up around whoever stands there, where the thin pad alone would hardly be touched.
    test.AddComponent<BoxCollider>(Vec3(2.5f, 1.5f, 2.5f), Vec3(0, 0.75f, 0)).SetIsTrigger(true);
    test.AddComponent<DamageTest>();

    GameObject& lamp = scene.CreateGameObject("LabSwitchLamp");
    lamp.transform().SetPosition({11, 2.2f, -5});
    auto& bulb = lamp.AddComponent<Light>();
    bulb.type = LightType::Point;
    bulb.color = Color(0.3f, 1, 0.5f);
    bulb.intensity = 3;
    bulb.range = 8;
    // Starts switched off, so that stepping on the switch has a visible effect.
    lamp.SetActive(false);
    MaterialRef plate = MakeMaterial("Rezo/Lit", Color(0.3f, 0.8f, 0.45f), "LabSwitch");
    GameObject& button = flat(AddBlock(scene, "LabSwitch", {11, 0.03f, -5}, {2, 0.06f, 2}, plate, "Hazard"));
    button.AddComponent<BoxCollider>(Vec3(2, 1.5f, 2), Vec3(0, 0.75f, 0)).SetIsTrigger(true);
    button.AddComponent<ActivateObject>().obj = lamp;

    MaterialRef dud = MakeMaterial("Rezo/Lit", Color(0.4f, 0.4f, 0.45f), "LabTramp");
    // The solid box is disabled as for the other pads, but no trigger is added in its place.
    flat(AddBlock(scene, "LabTramp", {11, 0.03f, 1}, {2, 0.06f, 2}, dud, "Default")).AddComponent<Tramp>();
}

}  // namespace

std::string CheckEnemyLabSetting() {
    const char* value = std::getenv("REZO_LAB");
    std::optional<EnemyKind> section;
    // Unset passes at once, and SectionOf also accepts an empty value and "all". The parsed
    // section is thrown away, as only the yes or no counts here.
    if (!value || EnemyLabSections::SectionOf(value, section)) return "";
    return "REZO_LAB: \"" + std::string(value) + "\" is not an enemy kind (" + EnemyKindList() + ", or all)";
}

void BuildEnemyLabScene(Scene& scene) {
    RenderSettings::Reset();
    GameObject& controller = scene.CreateGameObject("GameController");
    controller.AddComponent<EnemyLabNavBake>();
    controller.AddComponent<EventManager>();
    controller.AddComponent<AudioController>().mixer = GroupAudioMixer::Game();
    auto& drops = controller.AddComponent<DropItemController>();
    drops.dropableItems = {LifeOrbTemplate()};
    drops.numItems = 4;

    BuildRoom(scene);

    // The lab hands out the heavy weapon, whose push shows best against a crowd.
    SpawnPlayerRig(controller, {0, 0, -10}, "Hammer");

    BuildTrapCorner(scene);

    auto& sections = controller.AddComponent<EnemyLabSections>();
    // The component's Start shows the first section, so the templates, the opening section and the
    // label all have to be set during the build.
    sections.templates = AllEnemyTemplates();
    const char* chosen = std::getenv("REZO_LAB");
    // An empty optional stands for every kind. Unset, empty and "all" lead there, and so does an
    // unknown name, so a typing error still opens a usable lab; CheckEnemyLabSetting is what
    // reports it.
    if (!EnemyLabSections::SectionOf(chosen ? chosen : "", sections.first)) sections.first.reset();
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "LabCanvas", 5);
    auto& rect = *canvas.GetComponent<RectTransform>();
    // Created without text, because Show writes the title and the key list each time the section
    // changes.
    sections.label = UiBuilder::CreateText("LabSection", rect, Vec2(0.5f, 1), Vec2(0, -175), Vec2(1100, 40), "", 24,
                                           TextAlignment::Top);
}

}  // namespace rezo
