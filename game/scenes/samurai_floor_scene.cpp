#include "game/scenes/samurai_floor_scene.h"

#include "engine/core/game_object.h"
#include "engine/physics/layer_mask.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/enemies/drop_item_controller.h"
#include "game/scenes/boss_arena_rig.h"
#include "game/scenes/floor_scenes.h"
#include "game/templates/dungeon/minimap_rig.h"
#include "game/templates/life_orb_template.h"
#include "game/templates/module_template.h"
#include "game/templates/player_rig.h"
#include "game/templates/ui/game_over_menu_template.h"

namespace rezo {

namespace {

// The pre-boss room's floor ends 12 m north of its centre, where the Oni's floor (24 m square)
// begins.
constexpr float kGateHalf = 12.0f;
constexpr float kArenaHalf = 12.0f;

}  // namespace

void BuildSamuraiFloorScene(Scene& scene) {
    RenderSettings::Reset();
    GameObject& controller = BuildBossSceneController(scene);
    auto& drops = controller.AddComponent<DropItemController>();
    drops.dropableItems = {LifeOrbTemplate()};
    drops.numItems = 2;
    BuildBossSceneSun(scene, Color(1.0f, 0.82f, 0.78f));

    // The generator places only the pre-boss room, so the floor is the same every time; it
    // keeps the room for the Oni to hide, closes the loading screen and bakes the floor.
    ModuleParts parts;
    parts.wallPiece = MakeWallPieceTemplate();
    parts.door = MakeDoorTemplate();
    GameObject& dungeon = scene.CreateGameObject("DungeonGenerator");
    auto& generator = dungeon.AddComponent<DungeonGenerator>();
    generator.initRoomTemplate = LoadModuleTemplate("samurai_gate", parts, true);
    generator.roomTemplates.clear();
    generator.hallTemplates.clear();
    generator.nRooms = 0;
    generator.roomLayer = LayerMask::Layer(DungeonGenerator::kPlacedModuleLayer);
    generator.walkableLayers = LayerMask::GetMask("Ground", "Wall");
    BuildBossRoom("oni_arena", {0, 0, kGateHalf + kArenaHalf}, &dungeon.transform(), true, kRezo2FloorSceneName);

    SpawnMinimap(SpawnPlayerRig(controller, {0, 0, -7}));
    BuildGameOverMenu(scene);
}

}  // namespace rezo
