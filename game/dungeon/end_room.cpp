/*
 * Tags end room exits as room exits, which GetExits looks for.
 */
#include "game/dungeon/end_room.h"

#include "game/core/my_tags.h"

namespace rezo {

const char* EndRoom::ModuleExitTag() const { return MyTags::EXIT_ROOM_TAG; }

}  // namespace rezo
