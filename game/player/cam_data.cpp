/*
 * Reads camera placements from JSON and keeps them in one shared library.
 */
#include "game/player/cam_data.h"

namespace rezo {

CamData ReadCamData(JsonReader& reader, const std::string& name) {
    CamData d;
    d.rotation = reader.Vector3("rotation");
    d.height = reader.Float("height");
    d.distance = reader.Float("distance");
    d.name = name;
    reader.Finish();
    return d;
}

const AssetLibrary<CamData>& CamDataLibrary() {
    // A function-local static is initialised once, even if several threads make the first call
    // together.
    static const AssetLibrary<CamData> library = [] {
        AssetLibrary<CamData> l;
        l.LoadDirectory(DataPath("cameras"), ReadCamData);
        return l;
    }();
    return library;
}

}  // namespace rezo
