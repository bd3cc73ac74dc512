#pragma once
// RoomFraming: keeps the follow camera's view over the room the player stands in. It finds the
// room (halls do not count: their footprints are wider than their corridors) and moves the
// point the camera looks at so that the view's ground shows no more than a margin past the
// room's walls, where the room is big enough; where it is not, the view sits at its middle.

#include "engine/core/ref.h"
#include "engine/math/types.h"

#include <optional>
#include <vector>

namespace rezo {

class Module;

// A rectangle on the ground (world x, z).
struct GroundRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
};

// How far the view's ground reaches from the point the camera looks at (world x, z): toward
// the bottom of the screen (near, negative), toward its top (far) and to either side at the
// screen's middle row (side).
struct GroundReach {
    float near = 0;
    float far = 0;
    float side = 0;
};

// How far past a room's walls the view may show, metres.
struct WallMargins {
    float near = 0;
    float far = 0;
    float side = 0;
};

class RoomFraming {
public:
    // The footprint of the room that holds `point`; the room found last is kept while the
    // point stays near it (a doorway's gap between two footprints keeps the room it left).
    std::optional<GroundRect> RoomAt(const Vec3& point);
    // Where the view should look (x, z) instead of `focus` so its ground stays inside `room`.
    static Vec2 Confine(Vec2 focus, const GroundReach& reach, const GroundRect& room, const WallMargins& margins);
    // The ground footprint of a module (its box turns with it in quarter turns).
    static GroundRect Footprint(const Module& module);

private:
    Ref<Module> room_;
    std::vector<Ref<Module>> modules_;
    float nextSearch_ = -1;
};

}  // namespace rezo
