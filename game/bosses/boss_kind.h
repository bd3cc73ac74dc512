#pragma once
// The bosses. Their names (as module files, REZO_LAB and the bot spell them) and everything else
// known per boss are in the boss roster (game/roster/boss_roster.h).

#include <optional>
#include <string_view>
#include <vector>

namespace rezo {

enum class BossKind { Beetle, Oni, Scientist, PC, Meat };

// The boss's name ("beetle", "oni").
std::string_view BossKindName(BossKind kind);
// The boss a name stands for; nullopt for a name no boss has.
std::optional<BossKind> BossKindNamed(std::string_view name);
// Every boss's name, in the roster's order.
std::vector<std::string_view> BossKindNames();

}  // namespace rezo
