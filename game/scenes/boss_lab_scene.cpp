#include "game/scenes/boss_lab_scene.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/bosses/boss.h"
#include "game/roster/boss_roster.h"
#include "game/scenes/boss_arena_rig.h"
#include "game/scenes/enemy_lab_scene.h"
#include "game/scenes/floor_scenes.h"
#include "game/templates/module_template.h"
#include "game/templates/player_rig.h"
#include "game/templates/ui/dialogue_rig.h"
#include "game/templates/ui/game_over_menu_template.h"

#include <cstdlib>

namespace rezo {
namespace {

// K: a tenth of the boss's life off, as a hit would take it (only while a hit would hurt it).
class BossLabStrike : public Behaviour {
protected:
    void Update() override {
        if (!Input::GetKeyDown(Key::K)) return;
        Boss* boss = FindObjectOfType<Boss>();
        if (!boss || boss->bossIsDead || !boss->TakesHitsNow()) return;
        boss->bossLife -= boss->maxBossLife / 10;
        Log::Info("Lab strike: " + boss->BossName() + " at " + std::to_string(boss->bossLife));
    }
};

// Bakes the lab's navigation mesh once the room's colliders are in the world, before the boss's
// first walk.
class BossLabNavBake : public Behaviour {
protected:
    void Start() override { NavMesh::Build(gameObject().scene(), LayerMask::GetMask("Ground", "Wall")); }
};

// The boss REZO_LAB names; an enemy kind (the other lab's) or nothing gives the roster's first.
const BossRosterEntry& PickedBoss() {
    const char* env = std::getenv("REZO_LAB");
    const std::optional<BossKind> named = env ? BossKindNamed(env) : std::nullopt;
    return named ? BossRosterEntryOf(*named) : BossRoster().front();
}

// The golden egg's lab: the second floor's treasure room with its egg, the player in it, and the
// meat boss's arena a way off, where the egg's portal leads.
void BuildEggLab(Scene& scene, GameObject& controller) {
    const PlayerRig rig = SpawnPlayerRig(controller, {0, 0, -8});
    // The room's first-visit hint opens as on a floor.
    DialogueRigDef dialogue;
    dialogue.gameplayCanvas = rig.hud.root;
    dialogue.gameplayPanel = rig.hud.gameplayHUD;
    BuildDialogueRig(scene, dialogue);
    ModuleParts parts;
    parts.wallPiece = MakeWallPieceTemplate();
    parts.door = MakeDoorTemplate();
    parts.floor = 2;
    Instantiate(*LoadModuleTemplate("treasure_room", parts), Vec3{0, 0, 0}, kIdentity);
    // The treasure room's doorway walled up: it leads nowhere here.
    GameObject& wall = scene.CreateGameObject("LabDoorway");
    wall.SetLayer(LayerMask::NameToLayer("Wall"));
    wall.transform().SetPosition({0, 1.5f, -12.5f});
    wall.AddComponent<BoxCollider>(Vec3(16, 3, 1));
    wall.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({16, 3, 1})),
                                    MakeMaterial("Rezo/Lit", Color(0.46f, 0.42f, 0.52f), "LabDoorway"));
    BuildBossRoom("meat_arena", {0, 0, 70}, nullptr, false, kRezo3FloorSceneName);
}

bool IsEggLab(const char* env) { return env && std::string(env) == kEggLabName; }

}  // namespace

std::string CheckLabSetting() {
    const char* env = std::getenv("REZO_LAB");
    if (!env || BossKindNamed(env) || IsEggLab(env)) return "";
    const std::string problem = CheckEnemyLabSetting();
    std::string bosses;
    for (std::string_view name : BossKindNames()) bosses += (bosses.empty() ? "" : ", ") + std::string(name);
    return problem.empty() ? "" : problem + ", nor a boss (" + bosses + "), nor " + kEggLabName;
}

void BuildBossLabScene(Scene& scene) {
    RenderSettings::Reset();
    const BossRosterEntry& boss = PickedBoss();
    GameObject& controller = BuildBossSceneController(scene);
    controller.AddComponent<BossLabStrike>();
    BuildBossSceneSun(scene, Color(1.0f, 0.95f, 0.88f));
    if (IsEggLab(std::getenv("REZO_LAB"))) {
        BuildEggLab(scene, controller);
        return;
    }
    // The player comes first, as on a floor, whose arena is built after it.
    SpawnPlayerRig(controller, boss.lab.playerAt);
    BuildBossRoom(std::string(boss.lab.arena), {0, 0, 0}, nullptr, false, kRezo2FloorSceneName);
    if (boss.lab.gameOverMenu) BuildGameOverMenu(scene);
    if (boss.lab.navigation) scene.CreateGameObject("NavBake").AddComponent<BossLabNavBake>();
}

}  // namespace rezo
