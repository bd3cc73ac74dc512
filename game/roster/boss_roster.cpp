/*
 * Holds the table of bosses and searches it by kind or by name. The other functions go through
 * BossRoster, so a new entry reaches them with no further change. An unlisted kind falls back to
 * the first entry, while an unknown name gives no value, so callers can tell a misspelling.
 */
#include "game/roster/boss_roster.h"

#include "game/autoplay/beetle_tactic.h"
#include "game/autoplay/meat_tactic.h"
#include "game/autoplay/oni_tactic.h"
#include "game/autoplay/pc_tactic.h"
#include "game/autoplay/scientist_tactic.h"
#include "game/templates/bosses/beetle_template.h"
#include "game/templates/bosses/meat_template.h"
#include "game/templates/bosses/oni_template.h"
#include "game/templates/bosses/pc_template.h"
#include "game/templates/bosses/scientist_template.h"

namespace rezo {

// The table is built at the first call and lives until the program ends, so references to its
// entries can be kept.
const std::vector<BossRosterEntry>& BossRoster() {
    static const std::vector<BossRosterEntry> roster{
        {BossKind::Beetle, "beetle", BuildBeetleInRoom, {"beetle_arena", {0, 0, -8}, false}, MakeBeetleTactic,
         "the beetle of \"REZO Floor\"'s end arena (the default)"},
        {BossKind::Oni, "oni", BuildOniInRoom, {"oni_arena", {0, 0, 9}, true}, MakeOniTactic,
         "the Oni on its tile floor, as in \"SamuraiFloor\""},
        {BossKind::Scientist, "scientist", BuildScientistInRoom, {"scientist_lab", {0, 0, -11}, false, true},
         MakeScientistTactic, "the scientist, Franken and the tesla coils of \"REZO 3 Floor\"'s lab"},
        {BossKind::PC, "pc", BuildPCInRoom, {"pc_arena", {0, 0, -18.6f}, false, true}, MakePCTactic,
         "the PC boss of \"REZO 3 Floor\"'s last room (walk in to start it)"},
        {BossKind::Meat, "meat", BuildMeatInRoom, {"meat_arena", {0, 0, -11}, false, false}, MakeMeatTactic,
         "the meat boss of \"REZO 2 Floor\"'s end arena"},
    };
    return roster;
}

// The beetle, being first, stands in for a kind that has no entry; moving it changes that fallback
// too.
const BossRosterEntry& BossRosterEntryOf(BossKind kind) {
    for (const BossRosterEntry& e : BossRoster()) {
        if (e.kind == kind) return e;
    }
    return BossRoster().front();
}

std::string_view BossKindName(BossKind kind) { return BossRosterEntryOf(kind).name; }

// The match is exact, capitals included: oni is found, Oni is not.
std::optional<BossKind> BossKindNamed(std::string_view name) {
    for (const BossRosterEntry& e : BossRoster()) {
        if (e.name == name) return e.kind;
    }
    return std::nullopt;
}

// Names come in table order, and the views point at string literals, so they outlast the returned
// vector.
std::vector<std::string_view> BossKindNames() {
    std::vector<std::string_view> names;
    for (const BossRosterEntry& e : BossRoster()) names.push_back(e.name);
    return names;
}

}  // namespace rezo
