// Fuzzes the content readers: the first byte picks the kind of content file, the rest is its
// text. Every bad file must end in a ContentError of one line; anything else (another exception,
// a crash, undefined behaviour) is a finding.
#include "engine/anim/animator_controller.h"
#include "engine/audio/sound_library.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/input/control_bindings.h"
#include "engine/input/controls.h"
#include "engine/physics/physics_layers.h"
#include "game/core/game_controls.h"
#include "game/core/pasiva.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/npc_data.h"
#include "game/dungeon/module_data.h"
#include "game/player/bullet.h"
#include "game/player/cam_data.h"
#include "game/player/close_weapon.h"
#include "game/player/gun.h"
#include "game/ui/pop_up_data.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace rezo;

struct Kind {
    const char* file;  // where such a file lives, for the messages
    void (*read)(const std::string& text, const char* file);
};

template <class T, T (*Read)(JsonReader&, const std::string&)>
void ReadAsset(const std::string& text, const char* file) {
    JsonReader r = JsonReader::Parse(text, file);
    Read(r, "Fuzzed");
}

// Texts in the game's current language.
template <class T, T (*Read)(JsonReader&, const std::string&, const std::string&)>
void ReadTexts(const std::string& text, const char* file) {
    JsonReader r = JsonReader::Parse(text, file);
    Read(r, "Fuzzed", DialogConfig::CurrentExt());
}

const Kind kKinds[] = {
    {"data/bullets/Fuzzed.json", ReadAsset<Bullet, ReadBullet>},
    {"data/guns/Fuzzed.json", ReadAsset<Gun, ReadGun>},
    {"data/cameras/Fuzzed.json", ReadAsset<CamData, ReadCamData>},
    {"data/passives/Fuzzed.json", ReadAsset<Pasiva, ReadPasiva>},
    {"data/modules/Fuzzed.json", ReadAsset<ModuleData, ReadModuleData>},
    {"data/anim/Fuzzed.json",
     [](const std::string& text, const char* file) {
         JsonReader r = JsonReader::Parse(text, file);
         AnimatorController::Read(r, "Fuzzed");
     }},
    {"data/audio/sounds.json",
     [](const std::string& text, const char* file) {
         JsonReader r = JsonReader::Parse(text, file);
         SoundLibrary::ReadRecipes(r);
     }},
    {"data/input/bindings.json",
     [](const std::string& text, const char* file) {
         ControlNames::Declare(GameControlNames());
         ControlBindings::Parse(text, file);
     }},
    {"data/physics/layers.json", [](const std::string& text, const char* file) { PhysicsLayers::Parse(text, file); }},
    {"data/melee/Fuzzed.json", ReadAsset<CloseWeapon, ReadCloseWeapon>},
    {"data/dialogue/Fuzzed.json", ReadTexts<NPCData, ReadNPCData>},
    {"data/popups/Fuzzed.json", ReadTexts<PopUpData, ReadPopUpData>},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Kind& kind = kKinds[data[0] % (sizeof(kKinds) / sizeof(kKinds[0]))];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        kind.read(text, kind.file);
    } catch (const ContentError& e) {
        // The game prints the message as its one line.
        if (std::strchr(e.what(), '\n')) std::abort();
    }
    return 0;
}
