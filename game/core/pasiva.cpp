#include "game/core/pasiva.h"

namespace rezo {

Pasiva ReadPasiva(JsonReader& reader, const std::string& name) {
    Pasiva p;
    p.numEffect = reader.Int("numEffect", 0, 1000);
    p.porcentage = reader.Float("porcentage", 0, 100);
    p.color = reader.ColorValue("color");
    p.description = reader.OptionalString("description", "");
    p.name = name;
    reader.Finish();
    return p;
}

}  // namespace rezo
