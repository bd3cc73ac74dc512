/*
 * Loads the passives into one library that lasts for the process and tells which of them have an
 * effect. The library refuses to load without "Empty", and EmptyPasiva relies on that.
 */
#include "game/core/pasiva.h"

#include "engine/content/content_error.h"

namespace rezo {

Pasiva ReadPasiva(JsonReader& reader, const std::string& name) {
    Pasiva p;
    p.numEffect = reader.Int("numEffect", 0, 1000);
    p.porcentage = reader.Float("porcentage", 0, 100);
    p.color = reader.ColorValue("color");
    p.description = reader.OptionalString("description", "");
    // The name comes from the caller, not from the file's contents.
    p.name = name;
    reader.Finish();
    return p;
}

const AssetLibrary<Pasiva>& PasivaLibrary() {
    static const AssetLibrary<Pasiva> library = [] {
        AssetLibrary<Pasiva> l;
        l.LoadDirectory(DataPath("passives"), ReadPasiva);
        if (!l.Find("Empty")) throw ContentError(DataPath("passives"), "Empty", "the passive of an empty slot is missing");
        return l;
    }();
    return library;
}

// Needs no null check: PasivaLibrary throws before returning a library that lacks "Empty".
const Pasiva& EmptyPasiva() { return *PasivaLibrary().Find("Empty"); }

// Goes by the effect number, not the name: reading accepts 0 to 1000, but only 1 to 5 count, so 0
// and 6 both give false, as does null.
bool HoldsPasiva(const Pasiva* pasiva) { return pasiva && pasiva->numEffect >= 1 && pasiva->numEffect <= 5; }

}  // namespace rezo
