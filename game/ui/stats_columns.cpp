/*
 * Splits a block of stat lines into names and values and writes them to two labels. LateUpdate
 * compares the source text with the last one shown and rebuilds both columns only when it differs.
 * Each row adds one line to either column, which keeps them level.
 */
#include "game/ui/stats_columns.h"

#include "engine/ui/text.h"

#include <sstream>

namespace rezo {

namespace {

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> StatsColumns::Rows(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        size_t cut = line.find("  ");
        // Two spaces are looked for first so that a name may hold single ones: "Move speed  12"
        // gives "Move speed" and "12".
        if (cut == std::string::npos) cut = line.find(' ');
        if (cut == std::string::npos) {
            // A line without a space keeps its row, with an empty value.
            rows.emplace_back(Trim(line), "");
        } else {
            rows.emplace_back(Trim(line.substr(0, cut)), Trim(line.substr(cut)));
        }
    }
    return rows;
}

void StatsColumns::LateUpdate() {
    Text* from = source.get();
    if (!from || from->text == shown_) return;
    shown_ = from->text;
    std::string left, right;
    for (const auto& [name, value] : Rows(shown_)) {
        left += (left.empty() ? "" : "\n") + name;
        right += (right.empty() ? "" : "\n") + value;
    }
    if (Text* n = names.get()) n->SetText(left);
    if (Text* v = values.get()) v->SetText(right);
}

}  // namespace rezo
