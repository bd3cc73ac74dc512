#pragma once
// CamData: one placement of the game camera above and behind the player (a data asset of
// data/cameras/), and the library of the shipped placements.

#include "engine/content/asset_library.h"
#include "engine/content/json_reader.h"
#include "engine/math/types.h"

#include <string>

namespace rezo {

// A designer-authored camera placement; loaded content that lives for the whole process.
struct CamData {
    Vec3 rotation{0, 0, 0};  // Euler angles in degrees when the view is chosen; only x is kept every frame
    float height = 0;        // world height of the camera
    float distance = 0;      // horizontal distance behind the target
    // Framing the room: how far the view leads toward the aim (at full stick, or with the
    // cursor at the screen's edge), how far past a room's walls the bottom (near), top (far)
    // and sides of the view may show, how far from the screen's middle the framing may move
    // the player (a share of the half-screen) and how long it takes to ease to a new framing.
    float lead = 2;
    float nearMargin = 1;
    float farMargin = 3;
    float sideMargin = 2;
    float reachDown = 0.3f;
    float reachUp = 0.55f;
    float reachSide = 0.55f;
    float easeTime = 0.35f;
    std::string name;        // the content file it was read from
};

// Reads a camera placement file (see data/cameras/README.md).
CamData ReadCamData(JsonReader& reader, const std::string& name);

// The placements of data/cameras/, loaded once on first use.
const AssetLibrary<CamData>& CamDataLibrary();

}  // namespace rezo
