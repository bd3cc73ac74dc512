#pragma once
// The jumps between a conversation's lines, read from their tags before the conversation is ever
// shown: a line that ends in "GoTo=" leads on to another line when pressed, one with
// "ActiveAnswers=" waits for the player's choice, "popUp" hands over to a pop-up, and any other
// line ends the conversation. A run of GoTo jumps that comes back to itself without a choice or
// an end would hold the player for ever.

#include <string>
#include <vector>

namespace rezo {

// The lines of the first such loop, in the order they are visited; empty when there is none.
std::vector<int> FindEndlessJumps(const std::vector<std::string>& lines);

// The longest line a conversation or pop-up shows: longer ones are cut, with a warning.
inline constexpr size_t kMaxDialogueLineBytes = 4000;

// `line` cut to the limit, before a tag the cut would fall inside.
std::string CutDialogueLine(const std::string& line);

}  // namespace rezo
