#include "game/scenes/floor_scenes.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/group_audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/light.h"

#include "game/core/audio_controller.h"
#include "game/core/event_manager.h"
#include "game/core/pasiva.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/npc_data.h"
#include "game/dialogue/npc_dialog_reader.h"
#include "game/dialogue/trigger_dialogue.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/dungeon/floor_look.h"
#include "game/enemies/drop_item_controller.h"
#include "game/player/shoot_script.h"
#include "game/templates/bullet_template.h"
#include "game/templates/dungeon/minimap_rig.h"
#include "game/templates/life_orb_template.h"
#include "game/templates/module_template.h"
#include "game/templates/passive_pickup_template.h"
#include "game/templates/player_rig.h"
#include "game/roster/enemy_roster.h"
#include "game/templates/ui/dialogue_rig.h"
#include "game/templates/ui/title_panel_template.h"
#include "game/templates/weapon_pickup_template.h"
#include "game/ui/pop_up_data.h"

#include <string>
#include <vector>

namespace rezo {

namespace {

// How a floor differs from the others: its module set, its length and where its end leads.
struct FloorTuning {
    // A room of four doorways: the player sets off at once towards the first fight.
    std::string startRoom = "start_room";
    std::vector<std::string> rooms;
    // Halls have two exits: a hall left with a free exit is removed as a dead end when the floor
    // is complete, so a hall with a third exit would cut the rooms it joins from each other.
    std::vector<std::string> halls{"hall_straight", "hall_long", "hall_xlong"};
    int nRooms = 7;
    // Every way from the starting room to the end passes through this many fights.
    int fightsBeforeEnd = 2;
    // 1..3; the tutorial meets the first floor's enemies.
    int floor = 1;
    bool tutorial = false;
    // The banner that slides across before play (none: no banner).
    std::string banner;
    std::string nextScene;
    // The title panel's words, in English and in Spanish (none: no panel). The tutorial's holds
    // the game for its first seconds, while the guide is talking anyway.
    std::string title, subtitleEngl, subtitleEsp;
    // The room the floor ends in: the end pad's room, or a boss's arena.
    std::string endRoom = "end_room";
    // A room joined past the end room (none: the end room is the last).
    std::string pastEndRoom;
    // The deeper floors hand the player the heavier melee weapon; empty: the first one.
    std::string meleeWeapon;
    // The conversation (data/dialogue/) the guide closes the floor with on its end pad; none: the
    // pad leads on at once.
    std::string closingTalk;
};

ModuleParts FloorParts(const std::string& nextScene, int floor, const FloorLook& look) {
    ModuleParts parts;
    parts.look = look;
    parts.wallPiece = MakeWallPieceTemplate(look);
    parts.door = MakeDoorTemplate(look);
    // Every floor knows every kind; which ones its rooms hold is up to the module files, whose
    // spawners, placed enemies and traps name the first floor they appear on. Stored inactive:
    // an enemy wakes, creation step and all, when its room wakes it.
    for (auto& [kind, enemy] : AllEnemyTemplates()) parts.placedKinds[kind] = StoredInactive(enemy);
    parts.enemies = SpawnKindTemplates(parts.placedKinds);
    parts.floor = floor;
    const int bullets = static_cast<int>(PlayerBulletTypeNames().size());
    for (int i = 0; i < 4; ++i) {
        WeaponPickupDef def;
        def.actualWepon = i;
        def.actualBullet = bullets > 0 ? i % bullets : 0;
        parts.weapons.push_back(WeaponPickupTemplate(def));
    }
    for (const Pasiva* pasiva : OfferedPasivas()) parts.passives.push_back(PassivePickupTemplate(*pasiva));
    parts.nextScene = nextScene;
    return parts;
}

struct BuiltFloor {
    PlayerRig player;
    DialogueRig dialogue;
};

BuiltFloor BuildFloor(Scene& scene, const FloorTuning& tuning) {
    RenderSettings::Reset();
    // The floor's own sky, sun, tiles, walls, neon and props (data/floors/).
    const FloorLook look = FloorLook::ForFloor(tuning.floor);
    look.ApplyToScene();
    FloorLook::SetActive(look);
    GameObject& controller = scene.CreateGameObject("GameController");
    controller.AddComponent<EventManager>();
    auto& audio = controller.AddComponent<AudioController>();
    audio.mixer = GroupAudioMixer::Game();
    // The scene's sounds of play (the music is the music player's, in its own group).
    controller.AddComponent<AudioSource>().outputAudioMixerGroup = GroupAudioMixer::Game()->FindGroup("Effects");
    // The floor's drop pool: the life orbs that dying enemies leave to fly to the player.
    auto& drops = controller.AddComponent<DropItemController>();
    drops.dropableItems = {LifeOrbTemplate()};
    drops.numItems = 6;

    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Euler({look.sunAngles.x, look.sunAngles.y, 0}));
    auto& light = sun.AddComponent<Light>();
    light.intensity = look.sunIntensity;
    light.color = look.sunColor;

    ModuleParts parts = FloorParts(tuning.nextScene, tuning.floor, look);
    if (!tuning.closingTalk.empty()) parts.closingTalk = &RequireNPCData(tuning.closingTalk);
    GameObject& dungeon = scene.CreateGameObject("DungeonGenerator");
    auto& generator = dungeon.AddComponent<DungeonGenerator>();
    generator.initRoomTemplate = LoadModuleTemplate(tuning.startRoom, parts, true);
    generator.roomTemplates.clear();
    for (const std::string& room : tuning.rooms)
        generator.roomTemplates.push_back(LoadModuleTemplate(room, parts));
    generator.hallTemplates.clear();
    for (const std::string& hall : tuning.halls)
        generator.hallTemplates.push_back(LoadModuleTemplate(hall, parts));
    generator.betaEndRoom = LoadModuleTemplate(tuning.endRoom, parts);
    if (!tuning.pastEndRoom.empty()) generator.pastEndRoom = LoadModuleTemplate(tuning.pastEndRoom, parts);
    generator.nRooms = tuning.nRooms;
    generator.tutorial = tuning.tutorial;
    generator.fightsBeforeEnd = tuning.tutorial ? 0 : tuning.fightsBeforeEnd;
    generator.roomLayer = LayerMask::Layer(DungeonGenerator::kPlacedModuleLayer);
    generator.walkableLayers = LayerMask::GetMask("Ground", "Wall");

    BuiltFloor built;
    built.player = SpawnPlayerRig(controller, {0, 0, -4}, tuning.meleeWeapon);
    const PlayerRig& rig = built.player;
    SpawnMinimap(rig);
    // The tutorial always hands out the first gun.
    if (ShootScript* shooter = rig.player->GetComponent<ShootScript>()) shooter->tuto = tuning.tutorial;
    DialogueRigDef dialogue;
    dialogue.gameplayCanvas = rig.hud.root;
    dialogue.gameplayPanel = rig.hud.gameplayHUD;
    dialogue.title = tuning.title;
    dialogue.subtitle = DialogConfig::CurrentLanguage() == Language::english ? tuning.subtitleEngl : tuning.subtitleEsp;
    built.dialogue = BuildDialogueRig(scene, dialogue);
    // The tutorial has its title presentation instead.
    if (!tuning.banner.empty()) SpawnTitlePanel(scene, tuning.banner, nullptr);
    return built;
}

// The middle of the tutorial room's one doorway (the room is the floor's first, at the origin).
const Vec3 kTutorialDoorway{0, 0, 12};

// The guide's conversation opens as the tutorial starts: its trigger stands where the player does.
void AddTutorialGuide(Scene& scene, const BuiltFloor& floor, const Vec3& playerFeet) {
    NPCData& guide = RequireNPCData("tutorial_guide");
    GameObject& trigger = scene.CreateGameObject("GuideTrigger");
    trigger.transform().SetPosition(playerFeet + Vec3{0, 1.5f, 0});
    trigger.SetLayer(LayerMask::NameToLayer("DialogueTrigger"));
    trigger.AddComponent<BoxCollider>(Vec3{6, 3, 6}).SetIsTrigger(true);
    auto& opens = trigger.AddComponent<TriggerDialogue>();
    opens.npcData = &guide;
    opens.popUpData = &RequirePopUpData("tutorial");
    opens.canvas = floor.player.hud.root;
    opens.triggerType = TriggerType::text;
    // Once the first fight is won and its doors open, the guide teaches the map (locked during a
    // fight) and the way on, just past the first room's only doorway.
    NPCData& mapLesson = RequireNPCData("tutorial_map");
    GameObject& lesson = scene.CreateGameObject("MapLessonTrigger");
    lesson.transform().SetPosition(kTutorialDoorway + Vec3{0, 1.5f, 3});
    lesson.SetLayer(LayerMask::NameToLayer("DialogueTrigger"));
    lesson.AddComponent<BoxCollider>(Vec3{14, 3, 3}).SetIsTrigger(true);
    auto& teaches = lesson.AddComponent<TriggerDialogue>();
    teaches.npcData = &mapLesson;
    teaches.canvas = floor.player.hud.root;
    teaches.triggerType = TriggerType::text;
    // The guide puts its conversations back at the start whenever the tutorial begins.
    auto& reader = scene.CreateGameObject("Guide").AddComponent<NPCDialogReader>();
    reader.npcDatas = {&guide, &mapLesson};
    reader.npcData = &guide;
}

}  // namespace

void BuildRezoFloorScene(Scene& scene) {
    FloorTuning t;
    t.rooms = {"room_square", "room_wide", "room_small",   "room_corner",
               "room_tee",    "room_big",  "treasure_room"};
    t.nRooms = 7;
    // The beetle guards the end; its win orb leads on to the Oni's floor.
    t.endRoom = "beetle_arena";
    t.nextScene = kRezo2FloorSceneName;
    t.banner = "FLOOR 1";
    BuildFloor(scene, t);
}

void BuildRezo2FloorScene(Scene& scene) {
    FloorTuning t;
    t.rooms = {"room_square", "room_wide",   "room_tee",     "room_big",
               "room_big",    "room_corner", "treasure_room"};
    t.nRooms = 9;
    t.floor = 2;
    // The meat boss guards the end; once it is dead its room's end pad leads to the third floor.
    t.endRoom = "meat_arena";
    t.nextScene = kRezo3FloorSceneName;
    t.banner = "FLOOR 2";
    t.meleeWeapon = "Hammer";
    BuildFloor(scene, t);
}

void BuildRezo3FloorScene(Scene& scene) {
    FloorTuning t;
    // The big rooms twice; the small one gives a breather and, fitting where they do not, keeps
    // the rejected placements (and so the loading steps) down.
    t.rooms = {"room_wide",   "room_tee",    "room_big",   "room_big",
               "room_square", "room_corner", "room_small", "treasure_room"};
    t.nRooms = 10;
    t.floor = 3;
    // The scientist's lab ends the floor; past it the PC boss, whose defeat ends the run.
    t.endRoom = "scientist_lab";
    t.pastEndRoom = "pc_arena";
    t.banner = "FLOOR 3";
    t.meleeWeapon = "Hammer";
    BuildFloor(scene, t);
}

void BuildTutorialScene(Scene& scene) {
    FloorTuning t;
    // The first room has one way out into a tee: the treasure room takes one of the tee's far
    // exits and the end room the other, so every tutorial floor is the same three rooms joined
    // by one hall that is never left with a free exit.
    t.startRoom = "tutorial_room";
    t.rooms = {"treasure_room"};
    t.halls = {"hall_tee"};
    t.nRooms = 2;
    t.tutorial = true;
    t.nextScene = kRezoFloorSceneName;
    t.title = "TUTORIAL";
    t.subtitleEngl = "Training floor";
    t.subtitleEsp = "Piso de entrenamiento";
    t.closingTalk = "tutorial_end";
    AddTutorialGuide(scene, BuildFloor(scene, t), {0, 0, -4});
}

}  // namespace rezo
