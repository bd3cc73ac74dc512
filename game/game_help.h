#pragma once
// The game's part of `rezo --help`: its labs (from the enemy and boss rosters), its floors'
// seeding and its bot.

#include <string>

namespace rezo {

std::string GameHelpText();

}  // namespace rezo
