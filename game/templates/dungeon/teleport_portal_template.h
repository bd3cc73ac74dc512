#pragma once
// A teleport portal in a room: a glowing pad on the floor with its Portal behaviour, and its
// marker on the map, a bright ring 30 m above on the "Minimap" layer, tagged "Portal", with the
// collider a tap in minimap mode hits. The marker is one of the room's minimap markers, hidden
// until the player has walked in.

#include "engine/core/ref.h"
#include "engine/math/types.h"

#include <vector>

namespace rezo {

class GameObject;
class Portal;

// Builds the portal as a child of `room` at `localPosition`; its marker joins `markers`.
Portal& BuildTeleportPortal(GameObject& room, const Vec3& localPosition, std::vector<Ref<GameObject>>& markers);

}  // namespace rezo
