#include "game/content_catalog.h"

#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_library.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/input/control_bindings.h"
#include "engine/physics/physics_layers.h"
#include "game/core/game_settings.h"
#include "game/core/pasiva.h"
#include "game/core/scene_music.h"
#include "game/dialogue/npc_data.h"
#include "game/dungeon/floor_look.h"
#include "game/dungeon/module_data.h"
#include "game/player/bullet.h"
#include "game/player/cam_data.h"
#include "game/player/close_weapon.h"
#include "game/player/gun.h"
#include "game/ui/pop_up_data.h"

#include <filesystem>

namespace rezo {
namespace {

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// A check that reads the file and hands it to the asset's own reader.
template <class Read>
ContentCheck Asset(std::string pattern, Read read) {
    return {std::move(pattern), [read](const std::string& path) {
                JsonReader r = JsonReader::Load(path);
                read(r, Stem(path));
            }};
}

}  // namespace

std::vector<ContentCheck> GameContentChecks() {
    return {
        {"anim/*.json", [](const std::string& path) { AnimatorController::LoadFile(path); }},
        // The sounds and the music are read once, by the library the game plays them from (the
        // music's file is large, and the game's setup has read it already).
        {"audio/sounds.json", [](const std::string&) { SoundLibrary::Names(); }},
        {"audio/music.json", [](const std::string&) { SoundLibrary::Names(); }},
        {"audio/*.wav", [](const std::string& path) { AudioClip::LoadWav(path); }},
        Asset("bullets/*.json", [](JsonReader& r, const std::string& name) { ReadBullet(r, name); }),
        Asset("cameras/*.json", [](JsonReader& r, const std::string& name) { ReadCamData(r, name); }),
        Asset("dialogue/*.json", [](JsonReader& r, const std::string& name) { ReadNPCData(r, name, "Engl"); }),
        Asset("floors/*.json", [](JsonReader& r, const std::string& name) { ReadFloorLook(r, name); }),
        Asset("game/settings.json", [](JsonReader& r, const std::string&) { ReadGameSettings(r); }),
        Asset("guns/*.json", [](JsonReader& r, const std::string& name) { ReadGun(r, name); }),
        {"input/bindings.json", [](const std::string& path) { ControlBindings::Load(path); }},
        Asset("melee/*.json", [](JsonReader& r, const std::string& name) { ReadCloseWeapon(r, name); }),
        // A module is read by name from the content folder, with the checks that tie it to the
        // enemy kinds and bosses.
        {"modules/*.json", [](const std::string& path) { LoadModuleData(Stem(path)); }},
        Asset("passives/*.json", [](JsonReader& r, const std::string& name) { ReadPasiva(r, name); }),
        {"physics/layers.json", [](const std::string& path) { PhysicsLayers::Load(path); }},
        Asset("popups/*.json", [](JsonReader& r, const std::string& name) { ReadPopUpData(r, name, "Engl"); }),
    };
}

ContentReport CheckGameContent(const std::string& root) {
    ContentReport report = CheckContent(root, GameContentChecks());
    if (!report.problems.empty()) return report;
    try {
        GunLibrary();
        BulletLibrary::Get();
        CloseWeaponLibrary();
        CamDataLibrary();
        PasivaLibrary();
        Settings();
        SceneMusic::ScenesWithMusic();
        for (int floor = 1; floor <= 3; ++floor) FloorLook::ForFloor(floor);
        ControlBindings::Default();
    } catch (const ContentError& e) {
        report.problems.push_back(e.what());
    }
    return report;
}

}  // namespace rezo
