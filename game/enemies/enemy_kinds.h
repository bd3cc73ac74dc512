#pragma once
// The names of the ordinary enemy kinds, as module files, the enemy lab and the trace spell them.

#include <array>
#include <string_view>

namespace rezo {

inline constexpr std::array<std::string_view, 7> kEnemyKindNames = {"robot", "elite",   "turret", "tank",
                                                                     "arm",   "shooter", "flyer"};

// Which kind each spawn kind of a room's spawners is: 0 robot, 1 turret, 2 elite, 3 tank, 4 arm.
inline constexpr std::array<std::string_view, 5> kSpawnKindNames = {"robot", "turret", "elite", "tank", "arm"};

}  // namespace rezo
