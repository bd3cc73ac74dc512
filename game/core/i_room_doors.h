#pragma once
// IRoomDoors: the doors of the room an object stands in (a dungeon room answers), as a boss asks
// for the door to close behind the player.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

#include <vector>

namespace rezo {

class IRoomDoors {
public:
    virtual ~IRoomDoors() = default;
    virtual std::vector<Ref<GameObject>>& DoorsInRoom() = 0;
};

}  // namespace rezo
