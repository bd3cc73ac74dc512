/*
 * Holds the table of ordinary enemies and answers from it by kind or by name. It also makes their
 * templates, one at a time, as a map of every listed kind, or as the list of spawn kinds picked
 * from such a map.
 */
#include "game/roster/enemy_roster.h"

#include "game/templates/enemies/arm_template.h"
#include "game/templates/enemies/flyer_template.h"
#include "game/templates/enemies/robot_template.h"
#include "game/templates/enemies/shooter_template.h"
#include "game/templates/enemies/tank_template.h"
#include "game/templates/enemies/turret_template.h"

#include <string>

namespace rezo {

// The ones that walk start across the lab from the player, the fixed ones a little apart so
// they can be flanked.
const std::vector<EnemyRosterEntry>& EnemyRoster() {
    // Built once, at the first call. Robot has to stay first if it is to remain the fallback of
    // EnemyRosterEntryOf.
    static const std::vector<EnemyRosterEntry> roster{
        {EnemyKind::Robot, "robot", RobotTemplate, {{-4, 0, 8}, {4, 0, 8}}, {-9, 0, 9}, kCloseFighterTactic},
        {EnemyKind::Elite, "elite", EliteRobotTemplate, {{0, 0, 8}}, {0, 0, 11}, kCloseFighterTactic},
        {EnemyKind::Turret, "turret", TurretTemplate, {{-7, 0, -1}, {7, 0, 2}}, {9, 0, 9}, kShooterTactic},
        {EnemyKind::Tank, "tank", TankTemplate, {{0, 0, 8}}, {-10, 0, 0}, kCloseFighterTactic},
        {EnemyKind::Arm, "arm", ArmTemplate, {{-7, 0, -1}, {7, 0, 2}}, {10, 0, 1}, kShooterTactic},
        {EnemyKind::Shooter, "shooter", ShooterTemplate, {{-4, 0, 8}, {4, 0, 8}}, {-4, 0, 5}, kShooterTactic},
        {EnemyKind::Flyer, "flyer", FlyerTemplate, {{-8, 0, 6}, {8, 0, 2}}, {5, 0, 4}, kShooterTactic},
    };
    return roster;
}

const EnemyRosterEntry& EnemyRosterEntryOf(EnemyKind kind) {
    for (const EnemyRosterEntry& e : EnemyRoster()) {
        if (e.kind == kind) return e;
    }
    return EnemyRoster().front();
}

std::string_view EnemyKindName(EnemyKind kind) { return EnemyRosterEntryOf(kind).name; }

// Exact match, with no fallback: an unknown name gives no value, unlike an unlisted kind above.
std::optional<EnemyKind> EnemyKindNamed(std::string_view name) {
    for (const EnemyRosterEntry& e : EnemyRoster()) {
        if (e.name == name) return e.kind;
    }
    return std::nullopt;
}

TemplateRef EnemyTemplateOfKind(EnemyKind kind) { return EnemyRosterEntryOf(kind).makeTemplate(); }

// Calls each entry's maker once; emplace would keep the first template if a kind were listed
// twice.
std::map<EnemyKind, TemplateRef> AllEnemyTemplates() {
    std::map<EnemyKind, TemplateRef> all;
    for (const EnemyRosterEntry& e : EnemyRoster()) all.emplace(e.kind, e.makeTemplate());
    return all;
}

// The result is indexed by spawn kind, so a kind missing from the map leaves a null in its place
// instead of closing the gap. Without the tank, index 3 is null and the arm stays at 4; callers
// must expect the null.
std::vector<TemplateRef> SpawnKindTemplates(const std::map<EnemyKind, TemplateRef>& all) {
    std::vector<TemplateRef> kinds;
    for (EnemyKind kind : kSpawnKinds) {
        const auto found = all.find(kind);
        kinds.push_back(found != all.end() ? found->second : nullptr);
    }
    return kinds;
}

// The separator goes before each name except the first, so the list has no trailing comma.
std::string EnemyKindList() {
    std::string list;
    for (const EnemyRosterEntry& e : EnemyRoster()) list += (list.empty() ? "" : ", ") + std::string(e.name);
    return list;
}

}  // namespace rezo
