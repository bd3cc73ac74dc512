#include "game/game_setup.h"

#include "engine/input/control_system.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/bot_trace.h"
#include "game/bosses/boss_trace.h"
#include "game/content_catalog.h"
#include "game/core/game_controls.h"
#include "game/core/game_trace.h"
#include "game/dungeon/fight_trace.h"
#include "game/enemies/enemy_trace.h"
#include "game/game_help.h"
#include "game/player/player_trace.h"
#include "game/records/records_report.h"
#include "game/records/run_recorder.h"
#include "game/scenes/boss_lab_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/scene_list.h"
#include "game/settings/player_config.h"

namespace rezo {
namespace {

// The trace's sections in the order they stand in each frame: each part adds its own.
void AddGameTraceSections(TraceWriter& trace) {
    AddRunTraceSection(trace);
    AddPlayerTraceSection(trace);
    AddEnemiesTraceSection(trace);
    AddBossTraceSection(trace);
    AddFightTraceSection(trace);
    AddBotTraceSection(trace);
}

}  // namespace

GameHooks MakeGameHooks() {
    GameHooks hooks;
    hooks.title = "Rezo";
    hooks.startScene = kMenuSceneName;
    hooks.controlNames = GameControlNames();
    // Escape pauses; the game quits through its menus or by closing the window.
    hooks.escapeQuits = false;
    hooks.setup = [](Runtime& runtime) {
        RegisterScenes(runtime.scenes());
        // Keys, mouse and pads drive the sticks and controls in every scene, with or without
        // on-screen controls.
        ControlSystem::Get();
        // The player's settings and bindings, from their folder (none headless without --config).
        PlayerConfig::Get().Apply();
        // The bot comes next, idle until --autoplay or the menu's attract mode starts it: what it
        // sets is then what the interface and the player's controls read in the same frame.
        runtime.Service<AutoplayBot>();
        // Follows every run, for the end scene's summary and the records.
        RunRecorder::Get().SetVersion(REZO_VERSION);
    };
    hooks.version = REZO_VERSION;
    hooks.printRecords = PrintRunRecords;
    hooks.openRecords = [](Runtime& runtime, const std::string& database) {
        RunRecorder& recorder = runtime.Service<RunRecorder>();
        recorder.OpenDatabase(database.empty() ? RunRecordsDb::DefaultPath() : database);
    };
    hooks.startAutoplay = [](Runtime& runtime) { runtime.Service<AutoplayBot>().Begin(); };
    hooks.checkSettings = CheckLabSetting;
    hooks.addTraceSections = AddGameTraceSections;
    hooks.checkContent = CheckGameContent;
    hooks.help = GameHelpText();
    return hooks;
}

}  // namespace rezo
