#pragma once
// CheckContent: every file of a content folder read and validated in one go, before the game
// runs (so a run that starts never meets bad content later) or on its own (rezo --check).
//
// Each file goes to the check whose pattern names it: "game/settings.json" names one file,
// "guns/*.json" every .json file of one folder. A .json file that no check names is still read
// as strict JSON; notes (.md) are skipped. A check throws ContentError for a bad file.

#include <functional>
#include <string>
#include <vector>

namespace rezo {

struct ContentCheck {
    std::string pattern;
    std::function<void(const std::string& path)> check;
};

struct ContentReport {
    int files = 0;                      // files read
    std::vector<std::string> problems;  // one line per bad file, in the order of their paths
};

ContentReport CheckContent(const std::string& root, const std::vector<ContentCheck>& checks);

// Whether `relative` (a path under the content folder, with '/') is named by `pattern`.
bool ContentPatternNames(const std::string& pattern, const std::string& relative);

}  // namespace rezo
