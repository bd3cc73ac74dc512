/*
 * Hands the room to the builder that the roster entry of `boss.kind` holds.
 */
#include "game/templates/bosses/boss_arena.h"

#include "game/roster/boss_roster.h"

namespace rezo {

void BuildModuleBoss(GameObject& room, const ModuleBoss& boss, const std::string& nextScene) {
    BossRosterEntryOf(boss.kind).buildInRoom(room, boss, nextScene);
}

}  // namespace rezo
