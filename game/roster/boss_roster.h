#pragma once
// The boss roster: everything known per boss, in one table: its name (as module files, REZO_LAB
// and the bot spell it), how it is built into a boss room, how the boss lab sets it up, how the
// bot fights it, and its line of `rezo --help`. A new boss is one entry here plus its own files
// (its behaviour, its template with a room builder, its bot tactic).

#include "engine/core/game_object.h"
#include "engine/math/types.h"
#include "game/autoplay/boss_tactic.h"
#include "game/bosses/boss_kind.h"
#include "game/dungeon/module_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rezo {

// How the boss lab sets a boss up: the boss-room module it builds at the origin, where the
// player starts, and whether the game-over menu is there (a fall can open it).
struct BossLabPlacement {
    std::string_view arena;
    Vec3 playerAt{0, 0, 0};
    bool gameOverMenu = false;
    // Whether the lab bakes a navigation mesh (for a boss that walks on one).
    bool navigation = false;
};

struct BossRosterEntry {
    BossKind kind;
    std::string_view name;
    // Builds the boss into the boss room a module names it in, with the room's way out (leading
    // to `nextScene`) hidden until its death.
    void (*buildInRoom)(GameObject& room, const ModuleBoss& boss, const std::string& nextScene);
    BossLabPlacement lab;
    std::unique_ptr<BossTactic> (*makeTactic)();
    // What REZO_LAB=<name> holds, for `rezo --help`.
    std::string_view help;
};

// Every boss; the first is the boss lab's default.
const std::vector<BossRosterEntry>& BossRoster();
const BossRosterEntry& BossRosterEntryOf(BossKind kind);

}  // namespace rezo
