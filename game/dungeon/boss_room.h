#pragma once
// BossRoom: a boss's room. It walls and doors itself like a room; its door sensor closes the
// doors on the player, lets the boss know the player is in, and opens them once the boss is dead.

#include "game/dungeon/room_script.h"

namespace rezo {

class BossRoom : public RoomScript {
protected:
    const char* ModuleExitTag() const override;
};

}  // namespace rezo
