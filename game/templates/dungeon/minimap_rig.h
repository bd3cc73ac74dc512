#pragma once
// The map of a floor: the "MinimapCamera" (an orthographic camera looking straight down from
// above the player, seeing only the "Minimap" layer, where the discovered rooms' plans, the
// portals' markers and the player's arrow float) with its Minimap and PanZoomScript; the
// HUD's corner panel "Minimap_Btn" that shows the camera's render texture, swipes up and down and
// opens the full-screen map when tapped; the clear full-screen layer that takes the pointer in
// minimap mode, with its hint line; and the player's arrow.

#include "engine/core/ref.h"

namespace rezo {

class GameObject;
class Minimap;
struct PlayerRig;

// Builds it for a player rig already in the active scene (the player, its HUD and the game
// camera named "Camera").
Minimap& SpawnMinimap(const PlayerRig& rig);

}  // namespace rezo
