/*
 * Sets up a module with room exits that is marked as the pre-boss room.
 */
#include "game/dungeon/pre_boss_room.h"

#include "game/core/my_tags.h"

namespace rezo {

const char* PreBossRoom::ModuleExitTag() const { return MyTags::EXIT_ROOM_TAG; }

void PreBossRoom::Awake() {
    Module::Awake();
    isPreBossRoom = true;
}

}  // namespace rezo
