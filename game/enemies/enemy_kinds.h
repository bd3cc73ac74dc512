#pragma once
// The ordinary enemy kinds. Their names (as module files, the enemy lab and the trace spell
// them) and everything else known per kind are in the enemy roster (game/roster/enemy_roster.h).

#include <array>
#include <optional>
#include <string_view>

namespace rezo {

enum class EnemyKind { Robot, Elite, Turret, Tank, Arm, Shooter, Flyer };

// Every kind, in the roster's order (the enemy lab's number keys 1..7).
inline constexpr std::array<EnemyKind, 7> kEnemyKinds = {EnemyKind::Robot, EnemyKind::Elite,   EnemyKind::Turret,
                                                         EnemyKind::Tank,  EnemyKind::Arm,     EnemyKind::Shooter,
                                                         EnemyKind::Flyer};

// Which kind each spawn kind of a room's spawners is: 0 robot, 1 turret, 2 elite, 3 tank, 4 arm.
inline constexpr std::array<EnemyKind, 5> kSpawnKinds = {EnemyKind::Robot, EnemyKind::Turret, EnemyKind::Elite,
                                                         EnemyKind::Tank, EnemyKind::Arm};

// The kind's name ("robot", "elite", ...).
std::string_view EnemyKindName(EnemyKind kind);
// The kind a name stands for; nullopt for a name no kind has.
std::optional<EnemyKind> EnemyKindNamed(std::string_view name);

}  // namespace rezo
