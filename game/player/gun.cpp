/*
 * Turns the JSON files of the guns directory into Gun values held in one process-wide library.
 * GunLibrary passes ReadGun to the loader as its per-file reader, so a file's checks run while the
 * library loads, at the first call, and not when a gun is used.
 */
#include "game/player/gun.h"

#include "engine/audio/sound_library.h"
#include "game/player/asset_looks.h"

namespace rezo {

Gun ReadGun(JsonReader& r, const std::string& name) {
    Gun g;
    g.name = name;
    g.weaponSprite = ReadSprite(r, "weaponSprite", name);
    g.gunName = r.String("gunName");
    g.description = r.OptionalString("description", "");
    g.fireRate = r.Float("fireRate", 0, 60);
    g.tamañoCartucho = r.Int("tamañoCartucho", 1, 1000);
    g.tiempoRecarga = r.Float("tiempoRecarga", 0, 60);
    g.tiempoCargaTiro = r.OptionalFloat("tiempoCargaTiro", 0, 0, 60);
    const std::string sound = r.OptionalString("rechargeSound", "");
    // A gun without a reload sound keeps an empty clip. A given name is tested with Has first, so
    // that an unknown one is reported against its own field.
    if (!sound.empty()) {
        if (!SoundLibrary::Has(sound)) {
            r.Fail("rechargeSound", "names \"" + sound + "\", which is not a sound of data/audio");
        }
        g.rechargeSound = SoundLibrary::Get(sound);
    }
    g.volume = r.OptionalFloat("volume", 1, 0, 4);
    g.mesh = ReadMeshParts(r, "mesh", name);
    g.material = ReadMaterial(r, "material", name);
    r.Finish();
    return g;
}

const AssetLibrary<Gun>& GunLibrary() {
    static const AssetLibrary<Gun> library = [] {
        AssetLibrary<Gun> l;
        l.LoadDirectory(DataPath("guns"), ReadGun);
        return l;
    }();
    return library;
}

}  // namespace rezo
