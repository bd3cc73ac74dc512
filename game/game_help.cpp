/*
 * Builds the game's section of the command-line help as one string. GameHelpText passes its
 * options through Entry, which lays them out as a name column and wrapped words. The boss and
 * enemy parts are read from the rosters at call time, so a roster change shows up here without an
 * edit.
 */
#include "game/game_help.h"

#include "game/roster/boss_roster.h"
#include "game/roster/enemy_roster.h"
#include "game/scenes/boss_lab_scene.h"

#include <sstream>

namespace rezo {
namespace {

// The width of a help line, and where an entry's words start.
constexpr size_t kLineWidth = 92;
constexpr size_t kTextColumn = 22;

// `words` as lines of at most kLineWidth, the first after `head` (padded to kTextColumn), the
// rest indented to it.
std::string Entry(const std::string& head, const std::string& words) {
    // A head of 15 characters gets 7 spaces; one of 22 or more still gets a single space, so it
    // never touches the words.
    std::string out = head + std::string(head.size() < kTextColumn ? kTextColumn - head.size() : 1, ' ');
    size_t column = out.size();
    std::istringstream in(words);
    std::string word;
    bool first = true;
    while (in >> word) {
        // The 1 is the space before the word: at column 80 an 11-letter word just fits (92) and a
        // 12-letter one wraps. The first word never wraps, and a word too long for a line is kept
        // whole.
        if (!first && column + 1 + word.size() > kLineWidth) {
            out += "\n" + std::string(kTextColumn, ' ');
            column = kTextColumn;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out + "\n";
}

}  // namespace

std::string GameHelpText() {
    std::string text = Entry("  REZO_LAB=NAME", "what a lab scene holds: \"EnemyLab\" opens on one kind's section (" +
                                                    EnemyKindList() +
                                                    "; unset or all: every kind; in a window the number keys 1-" +
                                                    std::to_string(EnemyRoster().size()) +
                                                    " pick a section, 0 all); \"BossLab\" holds one boss:");
    for (const BossRosterEntry& boss : BossRoster()) {
        // An empty head lines the bosses up under the words of REZO_LAB.
        text += Entry("", std::string(boss.name) + ": " + std::string(boss.help));
    }
    text += Entry("", std::string(kEggLabName) +
                          ": the golden egg of \"REZO 2 Floor\"'s treasure room; broken, its portal leads to the meat "
                          "boss's arena");
    text += "\nThe game:\n";
    text += Entry("  --seed N", "the floors' layout and contents draw from a stream of their own, so what the "
                                "player does while a floor is built does not change it");
    text += Entry("  --autoplay", "the bot plays through the player's own controls (sticks, dash, melee, keys): it "
                                  "explores the rooms, fights, reads through dialogue and takes each floor's way out; "
                                  "its decisions go to --trace as \"bot\"");
    return text;
}

}  // namespace rezo
