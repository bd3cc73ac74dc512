#pragma once
// The enemy roster: everything known per ordinary enemy kind, in one table: its name (as module
// files, REZO_LAB and the trace spell it), its template, where the enemy lab stands it, and how
// the bot fights it. A new kind is one entry here plus its own files.

#include "engine/core/template.h"
#include "engine/math/types.h"
#include "game/autoplay/enemy_tactic.h"
#include "game/enemies/enemy_kinds.h"

#include <map>
#include <string_view>
#include <vector>

namespace rezo {

struct EnemyRosterEntry {
    EnemyKind kind;
    std::string_view name;
    TemplateRef (*makeTemplate)();
    // Where the enemy lab's section of the kind stands its enemies, and where its one stands
    // among every kind at once.
    std::vector<Vec3> labSpots;
    Vec3 labSpotWithAll;
    EnemyTactic tactic;
};

// Every kind, in the order of kEnemyKinds.
const std::vector<EnemyRosterEntry>& EnemyRoster();
const EnemyRosterEntry& EnemyRosterEntryOf(EnemyKind kind);

// The template of a kind.
TemplateRef EnemyTemplateOfKind(EnemyKind kind);

// A fresh template of every kind.
std::map<EnemyKind, TemplateRef> AllEnemyTemplates();

// Spawn kinds 0..4 from `all`: robot, turret, elite, tank, arm.
std::vector<TemplateRef> SpawnKindTemplates(const std::map<EnemyKind, TemplateRef>& all);

// The kinds' names, "robot, elite, ..., flyer".
std::string EnemyKindList();

}  // namespace rezo
