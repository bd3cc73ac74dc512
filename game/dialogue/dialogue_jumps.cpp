#include "game/dialogue/dialogue_jumps.h"

#include "game/dialogue/dialogue_tag.h"

#include <algorithm>
#include <optional>

namespace rezo {
namespace {

// Where a press on the line leads: another line, or nothing (a choice, a pop-up or the end).
std::optional<int> NextLine(const std::string& line) {
    const std::vector<std::string> pieces = SplitTagPieces(line);
    std::optional<int> next;
    for (size_t i = 1; i < pieces.size(); i += 2) {
        const DialogueTag tag = ParseDialogueTag(pieces[i]);
        switch (tag.kind) {
            case DialogueTag::Kind::ActiveAnswers:
            case DialogueTag::Kind::PopUp: return std::nullopt;
            case DialogueTag::Kind::GoTo: next = tag.index; break;  // the last jump of a line wins
            default: break;
        }
    }
    return next;
}

}  // namespace

std::vector<int> FindEndlessJumps(const std::vector<std::string>& lines) {
    const int n = static_cast<int>(lines.size());
    std::vector<std::optional<int>> next(lines.size());
    for (int i = 0; i < n; ++i) {
        next[static_cast<size_t>(i)] = NextLine(lines[static_cast<size_t>(i)]);
        // A jump past the last line is ignored when shown (with a warning): it ends there.
        if (next[static_cast<size_t>(i)] && (*next[static_cast<size_t>(i)] < 0 || *next[static_cast<size_t>(i)] >= n)) {
            next[static_cast<size_t>(i)].reset();
        }
    }
    // Each line is walked once: 0 not seen, 1 on the walk under way, 2 known to end.
    std::vector<int> state(lines.size(), 0);
    for (int start = 0; start < n; ++start) {
        std::vector<int> walk;
        int at = start;
        while (state[static_cast<size_t>(at)] == 0) {
            state[static_cast<size_t>(at)] = 1;
            walk.push_back(at);
            if (!next[static_cast<size_t>(at)]) break;
            at = *next[static_cast<size_t>(at)];
        }
        if (state[static_cast<size_t>(at)] == 1 && next[static_cast<size_t>(at)]) {
            // Back on the walk under way: the loop is from `at` on.
            return std::vector<int>(std::find(walk.begin(), walk.end(), at), walk.end());
        }
        for (int visited : walk) state[static_cast<size_t>(visited)] = 2;
    }
    return {};
}

std::string CutDialogueLine(const std::string& line) {
    if (line.size() <= kMaxDialogueLineBytes) return line;
    std::string cut = line.substr(0, kMaxDialogueLineBytes);
    // Not inside a UTF-8 character.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0x80)) cut.pop_back();
    // Pieces between brackets alternate, text and tag: an odd count of brackets means the cut
    // falls inside a tag, which is then left out whole.
    const size_t brackets = static_cast<size_t>(std::count_if(cut.begin(), cut.end(), [](char c) { return c == '<' || c == '>'; }));
    if (brackets % 2 == 1) cut.resize(cut.find_last_of("<>"));
    return cut;
}

}  // namespace rezo
