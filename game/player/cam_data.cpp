/*
 * Turns one JSON camera placement into a CamData and keeps the loaded placements in a single
 * library, built on the first request for it.
 */
#include "game/player/cam_data.h"

namespace rezo {

CamData ReadCamData(JsonReader& reader, const std::string& name) {
    CamData d;
    d.rotation = reader.Vector3("rotation");
    d.height = reader.Float("height");
    d.distance = reader.Float("distance");
    // The struct's own initialiser is handed in as the fallback, here 2, so the defaults live only
    // in the header.
    d.lead = reader.OptionalFloat("lead", d.lead, 0, 20);
    d.nearMargin = reader.OptionalFloat("nearMargin", d.nearMargin, 0, 50);
    d.farMargin = reader.OptionalFloat("farMargin", d.farMargin, 0, 50);
    d.sideMargin = reader.OptionalFloat("sideMargin", d.sideMargin, 0, 50);
    d.reachDown = reader.OptionalFloat("reachDown", d.reachDown, 0, 0.95f);
    d.reachUp = reader.OptionalFloat("reachUp", d.reachUp, 0, 0.95f);
    d.reachSide = reader.OptionalFloat("reachSide", d.reachSide, 0, 0.95f);
    // The range starts above zero because MoveCamera divides by this time.
    d.easeTime = reader.OptionalFloat("easeTime", d.easeTime, 0.01f, 5);
    d.name = name;
    reader.Finish();
    return d;
}

const AssetLibrary<CamData>& CamDataLibrary() {
    static const AssetLibrary<CamData> library = [] {
        AssetLibrary<CamData> l;
        l.LoadDirectory(DataPath("cameras"), ReadCamData);
        return l;
    }();
    return library;
}

}  // namespace rezo
