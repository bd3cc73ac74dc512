/*
 * Supplies EXIT_ROOM_TAG as the module exit tag; the rest is RoomScript's.
 */
#include "game/dungeon/boss_room.h"

#include "game/core/my_tags.h"

namespace rezo {

const char* BossRoom::ModuleExitTag() const { return MyTags::EXIT_ROOM_TAG; }

}  // namespace rezo
