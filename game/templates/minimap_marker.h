#pragma once
// Minimap markers: a flat, glowing plan of a module (its footprint's outline, with an icon for
// the treasure, end, pre-boss and boss rooms, and a mark per doorway of a room) floating high
// above it and facing up, where the
// game camera never looks and a top-down minimap camera sees it above everything.
// Each marker is its own object on the Minimap layer, hidden until the module is discovered.

#include "engine/render/mesh.h"
#include "game/dungeon/module_data.h"

namespace rezo {

class GameObject;

// Height of a marker above its point.
inline constexpr float kMinimapMarkerHeight = 30.0f;

// The plan in the space of a marker standing at `point` (module space), lying on y = 0.
Mesh MinimapPlanMesh(const ModuleData& data, const Vec3& point);
// A room's doorway on the plan: a gate across the exit's opening and a notch pointing out.
Mesh MinimapDoorwayMesh(const ModulePose& exit, const Vec3& point);
// The marker object for `point`, a child of the module's root: inactive, on the Minimap layer.
GameObject& BuildMinimapMarker(GameObject& root, const ModuleData& data, const Vec3& point);

}  // namespace rezo
